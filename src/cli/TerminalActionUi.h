#pragma once

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionUi.h"
#include "common/MainViewUi.h"

namespace ostrel {

// The Copy and Move commands on a terminal: every result set is selected,
// clashes are answered by --on-conflict or asked on the terminal (the
// overwrite window's seven answers as keys), or cancelled when nobody can
// be asked. Progress goes to standard error when that is a terminal, and
// so does every item left out. Ctrl+C, SIGTERM and SIGHUP cancel the
// running copy, which leaves no partial file.
class TerminalActionUi : public MainViewUi,
                         public MessageBoxes,
                         public ActionUi,
                         public ActionProgress {
 public:
  // onConflict: "skip", "overwrite", "rename", "cancel", or nothing to ask.
  TerminalActionUi(int resultSets, std::optional<std::string> onConflict);
  ~TerminalActionUi() override;

  struct Outcome {
    std::string destination;  // empty when the set was not attempted
    ResultSetStatus status = ResultSetStatus::NotAttempted;
  };
  const std::vector<Outcome>& Outcomes() const { return outcomes_; }
  // The message boxes the commands showed, as "title: text".
  const std::vector<std::string>& Notices() const { return messages_; }

  // MainViewUi
  MessageBoxes& Messages() override { return *this; }
  Answer Show(const std::string& title, const std::string& text, MessageIcon icon,
              MessageButtons buttons, Answer defaultAnswer) override;
  int AskClearCandidates() override { return 30; }
  int GetSelectorPosition() override { return -1; }
  std::vector<int> GetSelectedResultSets() override { return selection_; }
  void RefreshCandidateView() override {}
  void RefreshResultSetViews() override {}
  void SelectResultSet(int) override {}
  void SetSelectedResultSets(const std::vector<int>&) override {}
  void SetWaitCursor(bool) override {}

  // ActionUi
  void BeginAction() override;
  void EndAction() override;
  ActionProgress& OpenProgress(ActionType type, int count, uint64_t totalBytes) override;
  void CloseProgress() override;
  void ShowResults(ActionType type, const std::vector<ActionResultRow>& rows,
                   const std::vector<std::string>& leftOut) override;
  RemovalChoice AskPartialSuccess(RemovalChoice proposed) override { return proposed; }
  void OpenDeleteProgress() override {}
  void CloseDeleteProgress() override {}

  // ActionProgress
  void StartResultSet(uint64_t bytes, const std::string& destination) override;
  void StartItem(uint64_t bytes, const std::string& source, const std::string& target) override;
  void ItemBytesDone(uint64_t bytes) override;
  bool IsCancelRequested() override;
  void ItemSkipped(const std::string& path, const std::string& reason) override;
  ConflictReply AskConflict(const ConflictQuestion& question) override;
  std::string AskNewName(const std::string& source, bool sourceIsFolder,
                         const std::string& existing, bool existingIsFolder) override;
  void ShowPathError(const std::string& folder) override;

  // Whether Ctrl+C (or SIGTERM, SIGHUP) came since the command began.
  static bool Interrupted();

 private:
  void ShowProgress();
  std::string Ask(const std::string& prompt);

  std::vector<int> selection_;
  std::optional<std::string> onConflict_;
  bool interactive_;
  bool progress_;
  std::vector<std::string> destinations_;
  std::vector<Outcome> outcomes_;
  std::vector<std::string> messages_;
  uint64_t total_ = 0;
  uint64_t done_ = 0;
  uint64_t itemDone_ = 0;
  int started_ = 0;
  int count_ = 0;
  bool progressLine_ = false;
  // Standard input ended (or failed): nothing more can be asked.
  bool inputEnded_ = false;
  struct sigaction previous_[3]{};
};

}  // namespace ostrel
