/*
 * Turns an exception that escaped a lifecycle callback into one error line.
 */
#include "engine/core/CallbackGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// The demangled text comes from malloc, hence std::free as the deleter. If demangling fails, the
// raw type name is used.
std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

}  // namespace

void ReportCallbackError(const Behaviour& behaviour, const char* callback) {
  std::string what = "unknown error";
  try {
    // Rethrows the exception being handled to learn its type, so this may run only inside a catch
    // block; elsewhere it would end the program.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error(TypeName(typeid(behaviour)) + "." + callback + " on '" + behaviour.GetObject().Name() +
             "' failed: " + what);
}

}  // namespace engine::detail
