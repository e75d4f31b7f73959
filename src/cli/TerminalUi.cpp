/*
 * The compute commands' interface on a terminal. Each Open progress call installs the counting
 * SIGINT handler through StartSearching, and each Close call restores the earlier one through
 * StopSearching, so the two-step Ctrl+C holds only while a search runs. The search polls
 * IsStopRequested; IsUseBestRequested is always true, so a stop keeps the best so far. Progress
 * lines overwrite each other with \r and are ended by a newline before other output.
 */
#include "cli/TerminalUi.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "common/Formatting.h"

namespace ostrel {

namespace {

// Atomic so that the handler's increment and the search's reads are well defined.
std::atomic<int> interrupts{0};

// The first Ctrl+C asks the search for its best so far; a second one,
// before the program is done with that, cancels everything.
void CountInterrupt(int) {
  // _exit ends the process at once without atexit handlers or flushing stdio.
  if (interrupts.fetch_add(1, std::memory_order_relaxed) > 0) _exit(130);
}

}  // namespace

TerminalUi::TerminalUi(bool quiet) : quiet_(quiet), interactive_(isatty(STDERR_FILENO) != 0) {}

TerminalUi::~TerminalUi() = default;

Answer TerminalUi::Show(const std::string& title, const std::string& text, MessageIcon,
                        MessageButtons, Answer defaultAnswer) {
  messages_.push_back({title, text});
  return defaultAnswer;
}

bool TerminalUi::ConfirmExclusions(const std::vector<ExclusionRow>& rows) {
  // Exclusions are kept even when quiet, and they are always accepted.
  exclusions_.insert(exclusions_.end(), rows.begin(), rows.end());
  if (!quiet_) {
    std::printf("The following candidates/groups will be excluded from this calculation:\n");
    for (const ExclusionRow& row : rows) {
      std::printf("  %s\t%s\n", row.candidate.c_str(), row.reason.c_str());
    }
    std::printf("\n");
  }
  return true;
}

void TerminalUi::StartSearching() {
  // Cleared so that a Ctrl+C from an earlier search does not count.
  interrupts.store(0);
  struct sigaction action {};
  action.sa_handler = CountInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_);
  std::fprintf(stderr, "Searching; press Ctrl+C to use the best combination so far.\n");
  std::fflush(stderr);
}

void TerminalUi::StopSearching() {
  sigaction(SIGINT, &previous_, nullptr);
  // A newline ends the progress line so later output starts below it.
  if (progressLine_) std::fprintf(stderr, "\n");
  progressLine_ = false;
}

SearchMonitor& TerminalUi::OpenSingleProgress() {
  StartSearching();
  return *this;
}

void TerminalUi::CloseSingleProgress() { StopSearching(); }

MultiSearchMonitor& TerminalUi::OpenMultiProgress() {
  StartSearching();
  return *this;
}

void TerminalUi::CloseMultiProgress() { StopSearching(); }

FewestMonitor& TerminalUi::OpenFewestProgress() {
  StartSearching();
  return *this;
}

void TerminalUi::CloseFewestProgress() { StopSearching(); }

void TerminalUi::ShowFewestProgress(int bestDiscs, int lowerBound, double elapsedSeconds) {
  // No progress is drawn when standard error is not a terminal.
  if (!interactive_) return;
  std::fprintf(stderr, "\rBest packing: %d discs  Lower bound: %d  Time Elapsed: %s seconds\033[K",
               bestDiscs, lowerBound, FormatTrimmedDecimal(elapsedSeconds, 3, true).c_str());
  std::fflush(stderr);
  progressLine_ = true;
}

void TerminalUi::ShowProgress(const SearchProgress& p) {
  if (!interactive_) return;
  std::string best = p.audio ? FormatDuration(p.bestSeconds) : FormatGroupedInteger(p.bestBytes);
  std::string upper = p.audio ? FormatDuration(p.upperSeconds) : FormatGroupedInteger(p.upperBytes);
  if (p.writtenBytes > 0 || p.writtenSeconds > 0) {
    upper += " (" +
             (p.audio ? FormatDuration(p.writtenSeconds) : FormatGroupedInteger(p.writtenBytes)) +
             " once written)";
  }
  // The share of the upper limit reached, in seconds for audio and in bytes otherwise.
  double percent =
      p.audio ? p.bestSeconds / p.upperSeconds * 100.0
              : static_cast<double>(p.bestBytes) * 100.0 / static_cast<double>(p.upperBytes);
  // \033[K at the end clears what a longer earlier line left.
  std::fprintf(stderr, "\rBest found: %s of %s (%s%%)  Time Elapsed: %s seconds  Tried: %s\033[K",
               best.c_str(), upper.c_str(), FormatTrimmedDecimal(percent, 10, true).c_str(),
               FormatTrimmedDecimal(p.elapsedSeconds, 3, true).c_str(),
               FormatGroupedInteger(p.steps).c_str());
  std::fflush(stderr);
  progressLine_ = true;
}

bool TerminalUi::IsStopRequested() { return interrupts.load(std::memory_order_relaxed) > 0; }

bool TerminalUi::IsUseBestRequested() { return true; }

// count is the combinations done so far; from the second one on, a header names the next.
void TerminalUi::UpdateSummary(int count, double, double) {
  if (interactive_ && count > 0) {
    if (progressLine_) std::fprintf(stderr, "\n");
    std::fprintf(stderr, "Calculating combination #%d...\n", count + 1);
    progressLine_ = false;
  }
}

// Clearing the count makes the next Ctrl+C mean "best so far" again instead of ending the program.
void TerminalUi::ResetRequests() { interrupts.store(0); }

}  // namespace ostrel
