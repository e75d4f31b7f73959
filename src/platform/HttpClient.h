#pragma once

#include <string>

namespace ostrel {

// A plain HTTP client session over libcurl: direct connection (no proxy),
// nothing cached, 5 seconds to connect and 10 in all per request, or less
// when the caller's budget is less. The response is read and dropped; only
// whether the request went through counts.
class HttpClient {
 public:
  explicit HttpClient(const std::string& userAgent);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  bool IsOpen() const { return curl_ != nullptr; }
  // A request that may take at most timeoutMs milliseconds (and never
  // more than the session's own limits).
  bool Get(const std::string& url, long timeoutMs = 10000);

 private:
  void* curl_ = nullptr;
  void* headers_ = nullptr;
};

}  // namespace ostrel
