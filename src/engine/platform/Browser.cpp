/*
 * Passes a URL on to be opened once it has been checked to be a plain http or https address. The
 * check sits in Browser::OpenURL, ahead of the current module's backend; the backends here do not
 * repeat it. One hands the address to SDL, the other only logs it and is used when the module is
 * given none.
 */
#include "engine/platform/Browser.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SystemLibraryScope.h"

namespace engine {
namespace {

// The prefix must be lower case, as only the text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

}  // namespace

BrowserModule::BrowserModule(std::unique_ptr<IUrlOpener> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<LogUrlOpener>()) {}

bool Browser::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  const auto printable = [](char c) { return c > ' ' && c < 0x7f; };
  if (!std::ranges::all_of(url, printable)) return false;
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && host.find('@') == std::string_view::npos;
}

bool Browser::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Error("Browser: refused to open \"" + std::string(url) +
               "\": only http and https addresses are opened");
    return false;
  }
  Runtime::Current<BrowserModule>().Backend().Open(std::string(url));
  // Means handed to the backend; a failure there is only logged.
  return true;
}

void SdlUrlOpener::Open(const std::string& url) {
  [[maybe_unused]] SystemLibraryScope systemLibraries;
  if (SDL_OpenURL(url.c_str()) != 0)
    Log::Error("Browser: " + url + " could not be opened: " + SDL_GetError());
}

void LogUrlOpener::Open(const std::string& url) {
  Log::Info("Browser: open " + url);
}

}  // namespace engine
