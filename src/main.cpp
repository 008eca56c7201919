/*
 * Parses the arguments after the program name and runs the game. A parse failure prints the error
 * and usage to stderr and returns 2; help goes to stdout and returns 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto commandLine = app::CommandLine::Parse(args, error);
  if (!commandLine) {
    std::fprintf(stderr, "ztr: %s\n%s", error.c_str(), app::CommandLine::Usage());
    return 2;
  }
  if (commandLine->Help) {
    std::fputs(app::CommandLine::Usage(), stdout);
    return 0;
  }
  return app::RunGame(*commandLine);
}
