/*
 * Decides when statistics are due and turns the stored records into the Stats dialog's texts.
 */
#include "app/UsageStats.h"

#include "common/Formatting.h"
#include "config/AppConfig.h"

namespace ostrel {

bool IsUploadDue(const AppConfig& config) {
  int count = config.GetExecutionCount();
  // A count of 7 gives 7 % 5 == 2, so an upload is due; a count of 5 gives 0, so none is.
  return config.GetSendStats() && count > 0 && count % 5 == 2;
}

StatsSummary SummarizeStats(int executionCount, const std::vector<RSStats>& records) {
  int64_t tested = 0;
  int64_t actualBytes = 0;
  int64_t mediaBytes = 0;
  double actualSeconds = 0.0;
  double mediaSeconds = 0.0;
  for (const RSStats& r : records) {
    // Tested combinations count every record, whatever its exit type.
    tested += r.iterationNum;
    // Only exit types 4 to 6 feed the fill averages; calcType 0 counts as data in bytes, any other
    // value as audio in seconds.
    if (r.exitType < 4 || r.exitType > 6) continue;
    if (r.calcType == 0) {
      actualBytes += r.actualSize;
      mediaBytes += r.mediaSize;
    } else {
      actualSeconds += r.actualAudioLength;
      mediaSeconds += r.mediaAudioLength;
    }
  }
  StatsSummary s;
  s.executions = std::to_string(executionCount);
  s.combinationsFound = std::to_string(records.size());
  s.combinationsTested = FormatGroupedInteger(tested);
  // A ratio of sums, not a mean of ratios: records of 600 of 700 and 100 of 300 bytes give
  // 700/1000, that is 70%.
  s.averageDataFill = mediaBytes <= 0
                          ? "--"
                          : FormatTrimmedDecimal(static_cast<double>(actualBytes) * 100 /
                                                     static_cast<double>(mediaBytes),
                                                 5, false) +
                                "%";
  s.averageAudioFill =
      !(mediaSeconds > 0)
          ? "--"
          : FormatTrimmedDecimal(actualSeconds / mediaSeconds * 100, 5, false) + "%";
  return s;
}

}  // namespace ostrel
