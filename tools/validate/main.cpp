/*
 * Runs the asset validator on the arguments after the program name.
 */
#include <string>
#include <vector>

#include "app/AssetValidator.h"

int main(int argc, char** argv) {
  return app::RunValidator(std::vector<std::string>(argv + 1, argv + argc));
}
