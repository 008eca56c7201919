/*
 * Runs blocking GET and POST transfers through a libcurl that is opened at run time. FetchUrl and
 * PostUrl both go through Perform, which sets up one easy handle, lets curl call back into Write
 * and Progress while it works, and then turns curl's code and the HTTP status into a
 * UrlFetchResult. Calls share only the table of curl functions, which is filled once and read
 * afterwards. The state of a single transfer lives on the stack of its call.
 */
#include "services/remoteconfig/UrlFetcher.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

namespace services {
namespace {

// Curl holds this as a raw pointer and passes it to Write and Progress, so it must stay in place
// until the transfer returns.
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
  // The limit itself is still allowed: with 65536 allowed and 65000 held, a chunk of 536 bytes is
  // taken and one of 537 is refused.
  if (t.Body.size() + bytes > t.MaxBytes) {
    t.OverSize = true;
    // Returning fewer bytes than were given makes curl stop with CURLE_WRITE_ERROR; OverSize tells
    // TransferError that the limit was the cause.
    return 0;
  }
  t.Body.append(data, bytes);
  return bytes;
}

// A nonzero return makes curl end with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// Canceled. Cancelling therefore takes effect at curl's next progress call, not at once.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->Cancel->load() ? 1 : 0;
}

// The transfer library is opened on the first fetch: it and the TLS, name and compression
// libraries it pulls in cost a start that never fetches (every headless run, every test)
// several milliseconds of loading and initialising.
struct CurlLibrary {
  CURLcode (*GlobalInit)(long) = nullptr;
  CURL* (*EasyInit)() = nullptr;
  void (*EasyCleanup)(CURL*) = nullptr;
  // Being variadic, this converts no arguments to the option's type: numbers must be passed as
  // long or curl_off_t, whichever the option expects, hence the suffixes and casts in Configure.
  CURLcode (*SetOpt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*Perform)(CURL*) = nullptr;
  CURLcode (*GetInfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*StrError)(CURLcode) = nullptr;
  curl_slist* (*SlistAppend)(curl_slist*, const char*) = nullptr;
  void (*SlistFreeAll)(curl_slist*) = nullptr;
  std::string Error;  // Why it could not be opened; empty when it was.
};

// Fn is deduced from the field, so the cast follows the field's declared type. Nothing checks that
// type against the library's real signature.
template <class Fn>
bool Bind(void* handle, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  return fn != nullptr;
}

// The static is initialised once, and other threads wait for it meanwhile. A failed load is kept
// as well, so later fetches report the same error without trying again. The handle is never closed
// because the pointers are used until the process ends.
const CurlLibrary& Curl() {
  static const CurlLibrary library = [] {
    CurlLibrary lib;
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      lib.Error =
          std::string("the transfer library could not be loaded: ") + (why ? why : "libcurl.so.4");
      return lib;
    }
    if (!Bind(handle, "curl_global_init", lib.GlobalInit) ||
        !Bind(handle, "curl_easy_init", lib.EasyInit) ||
        !Bind(handle, "curl_easy_cleanup", lib.EasyCleanup) ||
        !Bind(handle, "curl_easy_setopt", lib.SetOpt) ||
        !Bind(handle, "curl_easy_perform", lib.Perform) ||
        !Bind(handle, "curl_easy_getinfo", lib.GetInfo) ||
        !Bind(handle, "curl_easy_strerror", lib.StrError) ||
        !Bind(handle, "curl_slist_append", lib.SlistAppend) ||
        !Bind(handle, "curl_slist_free_all", lib.SlistFreeAll)) {
      // Drops the pointers bound so far, so the table is either complete or carries an Error. The
      // message has to be set after this reset, which would wipe it.
      lib = {};
      lib.Error = "the transfer library lacks a function the game uses";
      return lib;
    }
    // Must come before the first easy handle; inside the static's initialiser it runs on one
    // thread, once.
    lib.GlobalInit(CURL_GLOBAL_DEFAULT);
    return lib;
  }();
  return library;
}

struct EasyCleanup {
  void operator()(CURL* curl) const { Curl().EasyCleanup(curl); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;

// Curl keeps the addresses of `t` and `errors` rather than copies, so both must outlive the
// transfer.
void Configure(CURL* curl, const std::string& url, const char* protocols,
               const UrlFetchLimits& limits, Transfer& t, char* errors) {
  Curl().SetOpt(curl, CURLOPT_URL, url.c_str());
  Curl().SetOpt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  // Redirects get a list of their own without file, so an http answer cannot lead a GET on to a
  // local file.
  Curl().SetOpt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().SetOpt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().SetOpt(curl, CURLOPT_MAXREDIRS, 3L);
  // Loopback never goes through a proxy, whatever the environment says.
  Curl().SetOpt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // Keeps curl from using signals for its timeouts, which would not work with fetches on worker
  // threads.
  Curl().SetOpt(curl, CURLOPT_NOSIGNAL, 1L);
  // Covers the whole transfer, connecting included, so the equal connect limit below adds no time:
  // with 10000 everything ends within about ten seconds.
  Curl().SetOpt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.TimeoutMs));
  Curl().SetOpt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.TimeoutMs));
  Curl().SetOpt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes));
  Curl().SetOpt(curl, CURLOPT_WRITEFUNCTION, &Write);
  Curl().SetOpt(curl, CURLOPT_WRITEDATA, &t);
  // Progress reporting is off by default, and Progress would then not be called and `cancel` would
  // go unnoticed.
  Curl().SetOpt(curl, CURLOPT_NOPROGRESS, 0L);
  Curl().SetOpt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  Curl().SetOpt(curl, CURLOPT_XFERINFODATA, &t);
  Curl().SetOpt(curl, CURLOPT_ERRORBUFFER, errors);
  Curl().SetOpt(curl, CURLOPT_USERAGENT, "ztr-remote-config/1");
}

std::string TransferError(CURLcode code, const Transfer& t, const UrlFetchLimits& limits,
                          const char* errors, const char* allowed) {
  // An oversized body ends in one of two ways: curl rejects the declared length, or Write stops
  // the stream. Both give the same text.
  if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && t.OverSize))
    return "response larger than " + std::to_string(limits.MaxBytes) + " bytes";
  if (code == CURLE_OPERATION_TIMEDOUT)
    return "no answer within " + std::to_string(limits.TimeoutMs) + " ms";
  if (code == CURLE_UNSUPPORTED_PROTOCOL)
    return std::string("unsupported protocol (only ") + allowed + " are allowed)";
  // The detail names the host and port where there is one; the generic text is the fallback.
  return errors[0] != '\0' ? std::string(errors) : std::string(Curl().StrError(code));
}

// Curl counts a 404 as a successful transfer, so the status has to be judged separately. This may
// overwrite the Ok that Perform has just set.
void ReadHttpStatus(CURL* curl, UrlFetchResult& out) {
  const char* scheme = nullptr;
  Curl().GetInfo(curl, CURLINFO_SCHEME, &scheme);
  // A file has no HTTP status, so its 0 would otherwise be taken for a failure. Both spellings are
  // checked because curl releases differ in the case they return.
  if (!scheme || std::string_view(scheme) == "FILE" || std::string_view(scheme) == "file") return;
  long status = 0;
  Curl().GetInfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status < 300) return;
  // An error page must not reach the caller as content.
  out.Body.clear();
  if (status == 429) {
    // Stays 0 when the server names no wait, which is what RetryAfterSeconds promises.
    curl_off_t wait = 0;
    Curl().GetInfo(curl, CURLINFO_RETRY_AFTER, &wait);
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
  UrlFetchResult out;
  // Without the library its function pointers are null, so this check precedes every call through
  // them. `out` starts as Failed, so early returns need only set Error.
  if (!Curl().Error.empty()) {
    out.Error = Curl().Error;
    return out;
  }
  Easy curl(Curl().EasyInit());
  if (!curl) {
    out.Error = "the transfer library could not start";
    return out;
  }
  Transfer t;
  t.MaxBytes = limits.MaxBytes;
  t.Cancel = &cancel;
  // Zeroed so that an empty first character tells TransferError that curl wrote no detail.
  char errors[CURL_ERROR_SIZE] = {};
  Configure(curl.get(), url, protocols, limits, t, errors);
  // Runs after Configure so that its options win, as PostUrl needs for switching redirects off.
  if (post) post(curl.get());
  CURLcode code = Curl().Perform(curl.get());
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

void PrepareUrlFetching() {
  Curl();
}

UrlFetchResult FetchUrl(const std::string& url, const UrlFetchLimits& limits,
                        const std::atomic<bool>& cancel) {
  return Perform(url, "http,https,file", "http, https and file", limits, cancel, {});
}

UrlFetchResult PostUrl(const std::string& url, std::string_view body, const char* contentType,
                       const UrlFetchLimits& limits, const std::atomic<bool>& cancel) {
  // Perform checks this too, but SlistAppend is called before it and would be a null pointer here.
  if (!Curl().Error.empty()) {
    UrlFetchResult out;
    out.Error = Curl().Error;
    return out;
  }
  const std::string header = std::string("Content-Type: ") + contentType;
  // Curl does not copy the header list, so it is owned here and freed only after Perform has
  // returned.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(
      Curl().SlistAppend(nullptr, header.c_str()), Curl().SlistFreeAll);
  return Perform(url, "http,https", "http and https", limits, cancel, [&](CURL* curl) {
    Curl().SetOpt(curl, CURLOPT_POST, 1L);
    // Curl reads the body in place, which works because the call blocks. The explicit size is
    // needed since a string_view need not end in a zero.
    Curl().SetOpt(curl, CURLOPT_POSTFIELDS, body.data());
    Curl().SetOpt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    Curl().SetOpt(curl, CURLOPT_HTTPHEADER, headers.get());
    // A redirected POST would be resent as a GET; the collector's address is taken as given.
    Curl().SetOpt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  });
}

}  // namespace services
