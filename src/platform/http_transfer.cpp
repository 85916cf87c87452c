// The transfer on Linux: libcurl, loaded at the first transfer. A game that never talks to a
// server never loads it, nor the dozens of libraries it brings (TLS, Kerberos, LDAP, SSH): they
// would cost every start their loading time and several megabytes of memory.
#define CURL_DISABLE_TYPECHECK  // the functions are called through pointers
#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/http_client.h"
#include "platform/shared_library.h"

namespace http {
namespace {

// The one list of every libcurl entry point this code calls: TCurlApi expands it into pointer
// fields and Curl() into lookups, so a function added here gets both.
#define CURL_FUNCTIONS(X)                                                                    \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform)            \
  X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_easy_cleanup) X(curl_slist_append)     \
  X(curl_slist_free_all)

struct TCurlApi {
// Each field takes the exact pointer type of the header's own declaration of that function.
#define CURL_POINTER(name) decltype(&::name) name = nullptr;
  CURL_FUNCTIONS(CURL_POINTER)
#undef CURL_POINTER
  std::string Error;  // why it can't be had
};

// The entry points, looked up once (the library stays loaded); Error says why not.
const TCurlApi& Curl() {
  // A function-local static is built once, on the first call, even when threads race; a failed
  // load is kept too, so every later transfer returns the same Error without trying again.
  static const TCurlApi api = [] {
    TCurlApi a;
    TSharedLibrary lib("libcurl.so.4");
    if (!lib.Loaded()) {
      a.Error = "no network library (libcurl.so.4 is not installed)";
      return a;
    }
// Only the first missing symbol is named in Error; the remaining lookups still run.
#define CURL_LOOKUP(name)                                         \
  a.name = reinterpret_cast<decltype(a.name)>(lib.Symbol(#name)); \
  if (!a.name && a.Error.empty()) a.Error = "no network library (libcurl.so.4 has no " #name ")";
    CURL_FUNCTIONS(CURL_LOOKUP)
#undef CURL_LOOKUP
    if (!a.Error.empty()) return a;
    // Reached only when every lookup succeeded, so global init runs once and only on a complete
    // library.
    lib.Keep();
    a.curl_global_init(CURL_GLOBAL_DEFAULT);
    return a;
  }();
  return api;
}

struct TSink {
  TAnswer* Answer;
  bool TooLong = false;
};

// libcurl hands the body in chunks of size*count bytes; a chunk that would take the body past
// kMaxAnswerSize is refused whole (at 990 of 1000 bytes, a 20-byte chunk), and returning 0 makes
// libcurl abort, so Transfer reports the length rather than libcurl's write error.
size_t TakeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<TSink*>(user);
  const size_t n = size * count;
  if (sink->Answer->Body.size() + n > kMaxAnswerSize) {
    sink->TooLong = true;
    return 0;  // ends the transfer
  }
  sink->Answer->Body.append(data, n);
  return n;
}

// Called once per raw header line; a line over 12 characters starting with "retry-after:" in any
// case sets RetryAfter, with atoi skipping leading spaces and giving 0 for a value that is not a
// number.
size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<TSink*>(user);
  const size_t n = size * count;
  const std::string line(data, n);
  constexpr const char* name = "retry-after:";
  if (line.size() > 12) {
    bool same = true;
    for (size_t i = 0; i < 12 && same; ++i)
      same = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == name[i];
    if (same) sink->Answer->RetryAfter = std::atoi(line.c_str() + 12);
  }
  return n;
}

}  // namespace

// Every failure gives Status 0 and a non-empty Error; a transfer that completes gives empty Error
// and whatever HTTP code the server sent, so a 404 or 500 still counts as an answer.
TAnswer Transfer(const TRequest& request) {
  TAnswer answer;
  const TCurlApi& api = Curl();
  if (!api.Error.empty()) {
    answer.Error = api.Error;
    return answer;
  }
  CURL* curl = api.curl_easy_init();
  if (!curl) {
    answer.Error = "the network library could not start";
    return answer;
  }
  // The callbacks write straight into answer through sink, which lives until perform returns.
  TSink sink{&answer};
  curl_slist* headers = nullptr;
  if (!request.ContentType.empty())
    headers = api.curl_slist_append(headers, ("Content-Type: " + request.ContentType).c_str());
  headers = api.curl_slist_append(headers, "Expect:");  // no 100-continue round trip
  api.curl_easy_setopt(curl, CURLOPT_URL, request.Url.c_str());
  api.curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
  // An empty POST still sends a zero-length body; libcurl does not copy POSTFIELDS, so the
  // request's body buffer must stay unchanged until perform returns.
  if (request.Method == "POST" || !request.Body.empty()) {
    api.curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.Body.data());
    api.curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.Body.size()));
  }
  api.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  api.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
  api.curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  api.curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, TakeHeader);
  api.curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
  api.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  api.curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.TimeoutSeconds));
  api.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread: no alarms
  api.curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api.curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  api.curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tarvelle");
  // Blocks until the answer is complete, a timeout passes (10 s to connect, TimeoutSeconds in
  // all), or TakeBody aborts.
  const CURLcode result = api.curl_easy_perform(curl);
  if (result == CURLE_OK) {
    long status = 0;
    api.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    answer.Status = static_cast<int32_t>(status);
  } else {
    answer.Status = 0;
    // A partial body from a failed or aborted transfer is dropped.
    answer.Body.clear();
    answer.Error = sink.TooLong ? "the answer was too long" : api.curl_easy_strerror(result);
  }
  api.curl_slist_free_all(headers);
  api.curl_easy_cleanup(curl);
  return answer;
}

}  // namespace http
