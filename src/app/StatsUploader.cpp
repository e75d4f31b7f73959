/*
 * Builds the statistics URLs and sends them. BaseUrl gives the prefix ending in the client-id
 * parameter. RecordUrl appends the client id and one record's fields. Upload sends one GET per
 * unsent record against a single deadline.
 */
#include "app/StatsUploader.h"

#include <cstdlib>

#include "common/Formatting.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace ostrel {

namespace {

constexpr const char* kVersion = "3.0.1";
constexpr const char* kDefaultServer = "http://stats.ostrel.invalid/";

}  // namespace

std::string StatsUploader::BaseUrl() {
  const char* server = std::getenv("OSTREL_STATS_URL");
  std::string base = server != nullptr && *server != '\0' ? server : kDefaultServer;
  if (base.back() != '/') base += '/';
  return base + "rsstats.php?sClientID=";
}

std::string StatsUploader::RecordUrl(const std::string& baseUrl, const std::string& clientId,
                                     const RSStats& r) {
  // The client id comes first because the base ends in sClientID=; the floating-point fields are
  // written with four decimals.
  return baseUrl + clientId + "&sVersion=" + kVersion + "&iCalcType=" + std::to_string(r.calcType) +
         "&hActualSize=" + std::to_string(r.actualSize) +
         "&hMediaSize=" + std::to_string(r.mediaSize) +
         "&dActualAudioLength=" + FormatFixed(r.actualAudioLength, 4) +
         "&dMediaAudioLength=" + FormatFixed(r.mediaAudioLength, 4) +
         "&hIterationNum=" + std::to_string(r.iterationNum) +
         "&dTimeElapsed=" + FormatFixed(r.timeElapsed, 4) +
         "&iExecutionNum=" + std::to_string(r.executionNum) +
         "&iExitType=" + std::to_string(r.exitType);
}

bool StatsUploader::Upload(const std::string& baseUrl, const std::string& clientId,
                           const std::vector<RSStats>& records, int priorExecutionCount,
                           double budgetSeconds) {
  HttpClient http("Ostrel");
  if (!http.IsOpen()) return false;
  // One deadline covers all requests: with a 5 s budget and 1.2 s already spent, the next GET gets
  // 3800 ms.
  const double deadline = Clock::Seconds() + budgetSeconds;
  for (const RSStats& r : records) {
    // Records older than the prior execution count were sent before; when every record is skipped,
    // or there are none, the upload counts as a success.
    if (r.executionNum < priorExecutionCount) continue;
    const auto left = static_cast<long>((deadline - Clock::Seconds()) * 1000.0);
    if (!http.Get(RecordUrl(baseUrl, clientId, r), left)) return false;
  }
  return true;
}

}  // namespace ostrel
