#include "services/remoteconfig/UrlFetcher.h"

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

namespace services {
namespace {

struct Transfer {
  std::string Body;
  std::size_t MaxBytes = 0;
  bool OverSize = false;
  const std::atomic<bool>* Cancel = nullptr;
};

// The size option only sees a declared length; a body streamed without one is capped here.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  if (t.Body.size() + bytes > t.MaxBytes) {
    t.OverSize = true;
    return 0;
  }
  t.Body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->Cancel->load() ? 1 : 0;
}

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

void Configure(CURL* curl, const std::string& url, const char* protocols,
               const UrlFetchLimits& limits, Transfer& t, char* errors) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  // Loopback never goes through a proxy, whatever the environment says.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.TimeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.TimeoutMs));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "ztr-remote-config/1");
}

std::string TransferError(CURLcode code, const Transfer& t, const UrlFetchLimits& limits,
                          const char* errors, const char* allowed) {
  if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && t.OverSize))
    return "response larger than " + std::to_string(limits.MaxBytes) + " bytes";
  if (code == CURLE_OPERATION_TIMEDOUT)
    return "no answer within " + std::to_string(limits.TimeoutMs) + " ms";
  if (code == CURLE_UNSUPPORTED_PROTOCOL)
    return std::string("unsupported protocol (only ") + allowed + " are allowed)";
  // The detail names the host and port where there is one; the generic text is the fallback.
  return errors[0] != '\0' ? std::string(errors) : std::string(curl_easy_strerror(code));
}

void ReadHttpStatus(CURL* curl, UrlFetchResult& out) {
  const char* scheme = nullptr;
  curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
  if (!scheme || std::string_view(scheme) == "FILE" || std::string_view(scheme) == "file") return;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status < 300) return;
  out.Body.clear();
  if (status == 429) {
    curl_off_t wait = 0;
    curl_easy_getinfo(curl, CURLINFO_RETRY_AFTER, &wait);
    out.Result = UrlFetchResult::Outcome::Throttled;
    out.RetryAfterSeconds = static_cast<long>(wait);
    out.Error = "the server asks to wait (HTTP status 429)";
    return;
  }
  out.Result = UrlFetchResult::Outcome::Failed;
  out.Error = "HTTP status " + std::to_string(status);
}

// One transfer of `url` over `protocols`; `post` sets the request body when given.
UrlFetchResult Perform(const std::string& url, const char* protocols, const char* allowed,
                       const UrlFetchLimits& limits, const std::atomic<bool>& cancel,
                       const std::function<void(CURL*)>& post) {
  InitOnce();
  UrlFetchResult out;
  Easy curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    out.Error = "the transfer library could not start";
    return out;
  }
  Transfer t;
  t.MaxBytes = limits.MaxBytes;
  t.Cancel = &cancel;
  char errors[CURL_ERROR_SIZE] = {};
  Configure(curl.get(), url, protocols, limits, t, errors);
  if (post) post(curl.get());
  CURLcode code = curl_easy_perform(curl.get());
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    out.Result = UrlFetchResult::Outcome::Canceled;
    out.Error = "canceled";
    return out;
  }
  if (code != CURLE_OK) {
    out.Error = TransferError(code, t, limits, errors, allowed);
    return out;
  }
  out.Result = UrlFetchResult::Outcome::Ok;
  out.Body = std::move(t.Body);
  ReadHttpStatus(curl.get(), out);
  return out;
}

}  // namespace

UrlFetchResult FetchUrl(const std::string& url, const UrlFetchLimits& limits,
                        const std::atomic<bool>& cancel) {
  return Perform(url, "http,https,file", "http, https and file", limits, cancel, {});
}

UrlFetchResult PostUrl(const std::string& url, std::string_view body, const char* contentType,
                       const UrlFetchLimits& limits, const std::atomic<bool>& cancel) {
  const std::string header = std::string("Content-Type: ") + contentType;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, header.c_str()), &curl_slist_free_all);
  return Perform(url, "http,https", "http and https", limits, cancel, [&](CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    // A redirected POST would be resent as a GET; the collector's address is taken as given.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  });
}

}  // namespace services
