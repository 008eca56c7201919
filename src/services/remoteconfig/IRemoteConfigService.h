#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace services {

// A remote value as registered or fetched: the service keeps the type of each key's default.
using RemoteConfigValue = std::variant<std::int64_t, bool, std::string>;
using RemoteConfigValues = std::map<std::string, RemoteConfigValue, std::less<>>;

// The integers a key takes from the server; any other value leaves the key at its default.
struct RemoteConfigRange {
  std::int64_t Min = std::numeric_limits<std::int32_t>::min();
  std::int64_t Max = std::numeric_limits<std::int32_t>::max();
};
// Integer keys without an entry take any value that fits 32 bits.
using RemoteConfigRanges = std::map<std::string, RemoteConfigRange, std::less<>>;

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailure { Unknown, Throttled, Error };

// How an asynchronous operation ended, as its continuation sees it.
struct RemoteConfigTask {
  bool IsCanceled = false;
  bool IsFaulted = false;
};

struct RemoteConfigInfo {
  using Clock = std::chrono::system_clock;
  FetchStatus LastFetchStatus = FetchStatus::Pending;
  FetchFailure LastFetchFailureReason = FetchFailure::Unknown;
  Clock::time_point ThrottledEndTime{};
  // The epoch until a fetch has succeeded.
  Clock::time_point FetchTime{};
};

// A key-to-value store whose values can be replaced from a server. Registered defaults are
// active at once; fetched values become active only when activated. Every continuation runs
// on the main thread, possibly before the call that started it returns.
class IRemoteConfigService {
 public:
  using Continuation = std::function<void(const RemoteConfigTask&)>;

  virtual ~IRemoteConfigService() = default;

  // Each fetched value must have its default's type (and lie in its range, for integers) to
  // be taken; a value that does not is logged and its key keeps the default.
  virtual void SetDefaultsAsync(RemoteConfigValues defaults, RemoteConfigRanges ranges,
                                Continuation done) = 0;
  // A cache expiry of zero always asks the server.
  virtual void FetchAsync(std::chrono::seconds cacheExpiry, Continuation done) = 0;
  virtual void ActivateAsync(Continuation done) = 0;

  // The active value of `key`; 0, false or empty text when the key is unknown or of another type.
  virtual std::int64_t GetInt64(std::string_view key) const = 0;
  virtual bool GetBool(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;

  virtual const RemoteConfigInfo& Info() const = 0;
};

}  // namespace services
