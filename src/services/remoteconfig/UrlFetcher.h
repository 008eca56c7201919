#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace services {

struct UrlFetchLimits {
  int TimeoutMs = 10000;
  std::size_t MaxBytes = std::size_t{64} * 1024;
};

struct UrlFetchResult {
  enum class Outcome { Ok, Failed, Throttled, Canceled };
  Outcome Result = Outcome::Failed;
  std::string Body;
  std::string Error;           // What went wrong, for the log.
  long RetryAfterSeconds = 0;  // When throttled: the server's wait, or 0 if it named none.
};

// A blocking GET of an http, https or file URL; any other scheme, and redirects to anything
// but http or https, are refused. Setting `cancel` aborts the transfer soon after. Safe to
// call from any thread.
UrlFetchResult FetchUrl(const std::string& url, const UrlFetchLimits& limits,
                        const std::atomic<bool>& cancel);

// A blocking POST of `body` to an http or https URL; redirects are not followed. Any 2xx
// answer is Ok, with its body. Safe to call from any thread.
UrlFetchResult PostUrl(const std::string& url, std::string_view body, const char* contentType,
                       const UrlFetchLimits& limits, const std::atomic<bool>& cancel);

// Opens the transfer library, which the first fetch does otherwise. A start that never
// fetches never opens it; one that does opens it here, before the fetch's thread, so the
// fetch takes no longer than the transfer itself.
void PrepareUrlFetching();

}  // namespace services
