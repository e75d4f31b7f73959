/*
 * Sets up one libcurl easy handle per session with two no-cache headers, no proxy and default time
 * limits, then reuses it for each GET. The response body goes to a callback that drops it, so only
 * whether the transfer ended with CURLE_OK counts. The handle and header list are kept as void*
 * and cast back on each use, and the destructor frees both.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

namespace ostrel {

namespace {

// Claims every byte as taken so libcurl keeps reading; a smaller count would abort the transfer.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

HttpClient::HttpClient(const std::string& userAgent) {
  // A function-local static runs the global init once per process, however many sessions are made.
  static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialized) return;
  CURL* curl = curl_easy_init();
  // On any failure curl_ stays null, so IsOpen answers false and Get refuses.
  if (curl == nullptr) return;
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
  // Keeps libcurl from using signals for its timeouts.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
  curl_ = curl;
  headers_ = headers;
}

HttpClient::~HttpClient() {
  if (curl_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(curl_));
  curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

bool HttpClient::Get(const std::string& url, long timeoutMs) {
  if (curl_ == nullptr || timeoutMs <= 0) return false;
  CURL* curl = static_cast<CURL*>(curl_);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // The caller's budget caps both limits: 3000 gives 3000 ms for each, 20000 gives 5000 to connect
  // and 10000 in all.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 5000L));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::min(timeoutMs, 10000L));
  return curl_easy_perform(curl) == CURLE_OK;
}

}  // namespace ostrel
