/*
 * Builds and checks the destination folders of Copy and Move. ExpandDestination fills the
 * template's '#' run with the result set's counter, DestinationFolderFor adds each candidate's
 * path below that folder as the retain type asks, and CheckActionPreconditions runs the checks
 * before an action, showing a warning and returning false at the first one that fails.
 */
#include "actions/DestinationTemplate.h"

#include <algorithm>
#include <limits>

#include "actions/ActionReport.h"
#include "candidates/CandidateItem.h"
#include "common/Formatting.h"

namespace ostrel {

namespace {

std::string WithSeparator(std::string path) {
  // An empty path becomes "/", and a path already ending in '/' is left as it is.
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

const char DestinationTemplate::kCounterTopTitle[] = "Destination Counter";

bool DestinationTemplate::IsCounterUsable(int32_t counter) {
  // The largest value is refused so that the next counter, counter + 1, still fits in int32_t.
  return counter < std::numeric_limits<int32_t>::max();
}

std::string DestinationTemplate::CounterTopText(int number) {
  return "The destination counter has reached " +
         FormatGroupedInteger(std::numeric_limits<int32_t>::max()) +
         ", the largest it can hold.\nResult set #" + std::to_string(number) +
         " and those after it were not attempted.\nPlease set a lower counter in the Action "
         "Options.";
}

bool DestinationTemplate::IsValidDestinationTemplate(const std::string& path) {
  if (path.empty()) return false;
  std::string text = WithSeparator(path);
  // The search skips the trailing '/' and one more character to find the slash before the last
  // component: for "/media/out_##/" it searches "/media/out_#" and finds 6.
  size_t parentEnd = text.substr(0, text.size() < 2 ? 0 : text.size() - 2).rfind('/');
  if (parentEnd == std::string::npos) parentEnd = 0;
  size_t first = text.find('#');
  if (first == std::string::npos) return true;
  // A '#' before that slash lies in a parent folder, which is invalid.
  if (first < parentEnd) return false;
  size_t last = text.rfind('#');
  // Valid only when the first non-'#' after the first '#' comes after the last '#': for "/a#b#/"
  // that position is 3, before the last '#' at 4, so it fails.
  return text.find_first_not_of('#', first) > last;
}

std::string DestinationTemplate::ExpandDestination(const std::string& path, int32_t counter,
                                                   size_t selectedCount) {
  std::string text = WithSeparator(path);
  size_t first = text.find('#');
  if (first == std::string::npos) {
    // With no '#', a single result set goes straight into the template folder; for several, a
    // numbered subfolder is appended so they do not share one folder.
    if (selectedCount == 1) return text;
    text += "Ostrel_ResultSet_##/";
    first = text.find('#');
  }
  size_t last = text.rfind('#');
  std::string number = std::to_string(counter);
  // The width is the run's length or the digit count, whichever is larger: counter 7 into "##"
  // gives "07", and counter 123 gives "123".
  size_t width = std::max(last - first + 1, number.size());
  number.insert(0, width - number.size(), '0');
  return text.substr(0, first) + number + text.substr(last + 1);
}

std::string DestinationTemplate::DestinationFolderFor(const CandidateItem& candidate,
                                                      const std::string& root,
                                                      PathRetainType retain) {
  std::string base = WithSeparator(root);
  switch (retain) {
    case PathRetainType::Full: {
      std::string folder = candidate.GetPath();
      // Leading slashes are stripped so the absolute path nests below base: "/home/u" under
      // "/dest/" gives "/dest/home/u"; a path of only slashes gives base.
      size_t start = folder.find_first_not_of('/');
      return start == std::string::npos ? base : base + folder.substr(start);
    }
    case PathRetainType::Relative:
      return base + candidate.GetRelativePath();
    case PathRetainType::None:
      // None falls through to base itself.
      break;
  }
  return base;
}

bool DestinationTemplate::CheckActionPreconditions(size_t selectedCount, bool destinationCheck,
                                                   const ActionSettings& settings,
                                                   ActionReport& report, MessageBoxes& messages) {
  auto warn = [&](const char* title, const char* text) {
    messages.Show(title, text, MessageIcon::Warning, MessageButtons::Ok, Answer::Ok);
    // Returning false lets each check below return the warning directly.
    return false;
  };
  if (selectedCount == 0) {
    return warn("Select a Result Set",
                "Please select one or more result sets to use. To select multiple\n"
                "result sets, hold [Ctrl] while clicking on an item.");
  }
  if (destinationCheck && !IsValidDestinationTemplate(settings.GetDestPath())) {
    return warn("Specify Valid Destination Path",
                "Please specify a valid destination path before proceeding\n"
                "with an action on a result set.");
  }
  // An empty report filename turns reporting off; otherwise the report is opened here, appending
  // when the settings ask for it.
  if (!settings.GetReportFilename().empty() &&
      !report.Open(settings.GetReportFilename(), settings.GetAppendReport())) {
    return warn("Specify Valid Report Filename",
                "Please specify a valid report filename before proceeding,\n"
                "or make sure the file is not in use. Use a blank filename\n"
                "to disable reporting.");
  }
  return true;
}

}  // namespace ostrel
