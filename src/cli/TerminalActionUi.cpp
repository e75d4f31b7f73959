/*
 * The Copy and Move commands' interface on a terminal. Every result set is selected from
 * construction, and message boxes are collected instead of shown. Between BeginAction and
 * EndAction the three cancel signals set one file-level flag that IsCancelRequested and
 * Interrupted read. Progress sums per-item byte counts into a running total. Clashes and new names
 * come from --on-conflict or from lines read on standard input; once input ends, later questions
 * get cancel or the item's own name. ShowResults pairs each row with the destination
 * StartResultSet recorded at the same index.
 */
#include "cli/TerminalActionUi.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>

#include "actions/NewItemName.h"
#include "candidates/ItemPath.h"
#include "common/Formatting.h"

namespace ostrel {

namespace {

// Written only by the signal handler and cleared by BeginAction; volatile sig_atomic_t keeps that
// write visible to the readers.
volatile sig_atomic_t interrupted = 0;

// Ctrl+C, and the signals that end a session (a closed terminal, a
// shutdown), set the cancel flag while the command runs.
constexpr int kCancelSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnInterrupt(int) { interrupted = 1; }

const char* Caption(ConflictKind kind) {
  return kind == ConflictKind::FileOntoFolder ? "Overwrite Directory?" : "Overwrite File?";
}

std::string Describe(const std::string& path, uint64_t size) {
  return path + " (" + FormatGroupedInteger(static_cast<int64_t>(size)) + " bytes)";
}

}  // namespace

TerminalActionUi::TerminalActionUi(int resultSets, std::optional<std::string> onConflict)
    : onConflict_(std::move(onConflict)),
      interactive_(isatty(STDIN_FILENO) != 0),
      progress_(isatty(STDERR_FILENO) != 0) {
  // Indices 0 to resultSets-1, so GetSelectedResultSets reports every set.
  for (int i = 0; i < resultSets; ++i) selection_.push_back(i);
}

TerminalActionUi::~TerminalActionUi() = default;

Answer TerminalActionUi::Show(const std::string& title, const std::string& text, MessageIcon,
                              MessageButtons, Answer defaultAnswer) {
  // Nothing is shown; the default answer lets the command go on as if it were accepted.
  messages_.push_back(title + ": " + text);
  return defaultAnswer;
}

void TerminalActionUi::BeginAction() {
  interrupted = 0;
  // sa_flags stays zero, so without SA_RESTART a cancel signal makes a blocking call return EINTR
  // instead of resuming.
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kCancelSignals); ++i) {
    // Each old handler is saved at the same index of previous_, whose three entries match
    // kCancelSignals, for EndAction to restore.
    sigaction(kCancelSignals[i], &action, &previous_[i]);
  }
}

void TerminalActionUi::EndAction() {
  for (size_t i = 0; i < std::size(kCancelSignals); ++i) {
    sigaction(kCancelSignals[i], &previous_[i], nullptr);
  }
}

ActionProgress& TerminalActionUi::OpenProgress(ActionType, int count, uint64_t totalBytes) {
  count_ = count;
  total_ = totalBytes;
  return *this;
}

void TerminalActionUi::CloseProgress() {
  // Clears the progress line so the next output starts on a clean line.
  if (progressLine_) std::fputs("\r\033[K", stderr);
  progressLine_ = false;
}

void TerminalActionUi::ShowResults(ActionType, const std::vector<ActionResultRow>& rows,
                                   const std::vector<std::string>&) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // A row with no recorded destination gets an empty one.
    outcomes_.push_back({i < destinations_.size() ? destinations_[i] : "", rows[i].status});
  }
}

void TerminalActionUi::StartResultSet(uint64_t, const std::string& destination) {
  ++started_;
  destinations_.push_back(destination);
}

void TerminalActionUi::StartItem(uint64_t, const std::string&, const std::string&) {
  // ItemBytesDone reports the bytes done so far of the current item, so that count restarts here.
  itemDone_ = 0;
}

void TerminalActionUi::ItemBytesDone(uint64_t bytes) {
  // Only growth since the last report is added: reports of 100 then 250 add 100 and 150; a smaller
  // report adds nothing but lowers the baseline.
  done_ += bytes > itemDone_ ? bytes - itemDone_ : 0;
  itemDone_ = bytes;
  if (progress_) ShowProgress();
}

void TerminalActionUi::ShowProgress() {
  // With a zero total the line shows 100%.
  double percent =
      total_ > 0 ? 100.0 * static_cast<double>(done_) / static_cast<double>(total_) : 100.0;
  // \r\033[K moves to the start of the line and clears it, so each report replaces the last.
  std::fprintf(stderr, "\r\033[KResult set %d of %d: %s of %s (%s%%)", started_, count_,
               FormatByteSize(static_cast<int64_t>(done_)).c_str(),
               FormatByteSize(static_cast<int64_t>(total_)).c_str(),
               FormatFixed(percent, 1).c_str());
  progressLine_ = true;
}

bool TerminalActionUi::IsCancelRequested() { return interrupted != 0; }

void TerminalActionUi::ItemSkipped(const std::string& path, const std::string& reason) {
  // The progress line is cleared first so the notice does not run into it.
  CloseProgress();
  std::fprintf(stderr, "ostrel-cli: skipped %s: %s\n", path.c_str(), reason.c_str());
}

bool TerminalActionUi::Interrupted() { return interrupted != 0; }

// The answer is read straight from the terminal, waiting with the cancel
// signals blocked except inside ppoll(): a signal that comes just before
// the wait ends it as surely as one that comes during it.
std::string TerminalActionUi::Ask(const std::string& prompt) {
  CloseProgress();
  std::fputs(prompt.c_str(), stderr);
  std::fflush(stderr);
  sigset_t blocked;
  sigset_t previous;
  sigemptyset(&blocked);
  for (int signal : kCancelSignals) sigaddset(&blocked, signal);
  sigprocmask(SIG_BLOCK, &blocked, &previous);
  std::string answer;
  char line[4096];
  ssize_t n = -1;
  while (interrupted == 0) {
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    // ppoll swaps in the earlier mask only while waiting; EINTR goes back to the loop test, which
    // ends the wait once the handler has set the flag.
    int ready = ppoll(&input, 1, nullptr, &previous);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    n = read(STDIN_FILENO, line, sizeof line);
    if (n >= 0 || errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  // n stays -1 when the loop ends without a successful read, so an interrupt or a poll error
  // counts as ended input, as does end of file.
  inputEnded_ = inputEnded_ || n <= 0;
  // At most 4096 bytes are read at once; only the text before the first newline is kept and
  // trailing CRs go, so "y\r\n" becomes "y".
  if (n > 0) answer.assign(line, static_cast<size_t>(n));
  answer = answer.substr(0, answer.find('\n'));
  while (!answer.empty() && answer.back() == '\r') answer.pop_back();
  return answer;
}

ConflictReply TerminalActionUi::AskConflict(const ConflictQuestion& q) {
  // skip and overwrite answer this and every later clash (second field true), rename answers this
  // one only, and any other value cancels.
  if (onConflict_) {
    if (*onConflict_ == "skip") return {ConflictAnswer::No, true};
    if (*onConflict_ == "overwrite") return {ConflictAnswer::Yes, true};
    if (*onConflict_ == "rename") return {ConflictAnswer::Rename, false};
    return {ConflictAnswer::Cancel, false};
  }
  // With standard input not a terminal nobody can be asked, so the action is cancelled.
  if (!interactive_) return {ConflictAnswer::Cancel, false};
  std::string question =
      std::string(Caption(q.kind)) + "\n" +
      (q.kind == ConflictKind::FolderOntoFile ? "The new location of the directory "
                                              : "The new location of the file") +
      "\n  " + Describe(q.sourcePath, q.sourceSize) + "\n" +
      (q.kind == ConflictKind::FileOntoFolder ? "coincides with the existing directory"
                                              : "coincides with the existing file") +
      "\n  " + Describe(q.existingPath, q.existingSize) + "\n" +
      (q.kind == ConflictKind::FileOntoFolder ? "Do you wish to overwrite the existing directory?"
                                              : "Do you wish to overwrite the existing file?") +
      "\n[y] Yes  [e] Yes to All  [n] No  [o] No to All  [r] Retry  [a] Rename  [c] Cancel: ";
  // Any other line, an empty one included, asks again; the loop ends only on a listed key, end of
  // input or an interrupt.
  for (;;) {
    std::string key = Ask(question);
    if (inputEnded_ || interrupted) return {ConflictAnswer::Cancel, false};
    if (key == "y") return {ConflictAnswer::Yes, false};
    if (key == "e") return {ConflictAnswer::Yes, true};
    if (key == "n") return {ConflictAnswer::No, false};
    if (key == "o") return {ConflictAnswer::No, true};
    if (key == "r") return {ConflictAnswer::Retry, false};
    if (key == "a") return {ConflictAnswer::Rename, false};
    if (key == "c") return {ConflictAnswer::Cancel, false};
  }
}

// An empty line (or the end of input) keeps the item's own name, as a
// cancelled Rename window does; a name that is none is asked again.
std::string TerminalActionUi::AskNewName(const std::string&, bool, const std::string& existing,
                                         bool) {
  // With --on-conflict set, a free name derived from the existing one is taken without asking.
  if (onConflict_) return NewItemName::FreeName(existing);
  std::string shown = ItemPath(existing).GetName();
  for (;;) {
    std::string name = Ask("New Name [" + shown + "]: ");
    // End of input and an interrupt also give the empty answer.
    if (name.empty() || inputEnded_ || interrupted) return "";
    std::string problem = NewItemName::Problem(name);
    if (problem.empty()) return name;
    // The reason the name is rejected is printed and the question repeated.
    std::fprintf(stderr, "%s\n", problem.c_str());
  }
}

void TerminalActionUi::ShowPathError(const std::string& folder) {
  // Recorded as a notice for the end rather than shown.
  messages_.push_back("Path Creation Error: Path creation error creating directory " + folder +
                      ".\nAborting operation.");
}

}  // namespace ostrel
