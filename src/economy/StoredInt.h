#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace economy::detail {

// The integer stored under `key`, or `fallback` when there is none. A value of another type
// also reads as `fallback`, with one error line naming `owner` and the key.
inline int ReadStoredInt(const std::string& key, int fallback, const std::string& owner) {
  const int value = engine::Prefs::GetInt(key, fallback);
  // The store answers a wrong-typed read with whatever default it is given.
  if (engine::Prefs::HasKey(key) && value != engine::Prefs::GetInt(key, fallback + 1))
    engine::Log::Error(owner + ": stored \"" + key + "\" is not an integer; it reads as " +
                       std::to_string(fallback));
  return value;
}

}  // namespace economy::detail
