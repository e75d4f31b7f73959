#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProgress.h"
#include "actions/ActionUi.h"
#include "app/Ostrel3App.h"
#include "candidates/Candidate.h"
#include "common/MainViewUi.h"
#include "search/ResultSet.h"

namespace ostrel::test {

// A progress window that answers from queues and records what it was
// asked. An empty answer queue answers Cancel, so a test that did not
// expect a question ends instead of looping.
class ScriptedProgress : public ActionProgress {
 public:
  void StartResultSet(uint64_t bytes, const std::string& destination) override;
  void StartItem(uint64_t bytes, const std::string& source, const std::string& target) override;
  void ItemBytesDone(uint64_t bytes) override;
  bool IsCancelRequested() override { return cancel; }
  void ItemSkipped(const std::string& path, const std::string& reason) override;
  ConflictReply AskConflict(const ConflictQuestion& question) override;
  std::string AskNewName(const std::string& source, bool sourceIsFolder,
                         const std::string& existing, bool existingIsFolder) override;
  void ShowPathError(const std::string& folder) override;

  std::deque<ConflictReply> answers;
  std::deque<std::string> names;
  bool cancel = false;
  // Called with each progress report of an item's bytes.
  std::function<void(uint64_t)> onBytes;
  std::vector<ConflictQuestion> questions;
  std::vector<std::string> log;
};

// The window side of the Copy and Move commands, scripted: the main view,
// the message boxes, the action windows and the progress window in one.
class ScriptedActionUi : public MainViewUi, public MessageBoxes, public ActionUi {
 public:
  MessageBoxes& Messages() override { return *this; }
  Answer Show(const std::string& title, const std::string& text, MessageIcon icon,
              MessageButtons buttons, Answer defaultAnswer) override;
  int AskClearCandidates() override { return 30; }
  int GetSelectorPosition() override { return selector; }
  std::vector<int> GetSelectedResultSets() override { return selection; }
  void RefreshCandidateView() override { log.push_back("refresh candidates"); }
  void RefreshResultSetViews() override;
  void SelectResultSet(int index) override { selector = index; }
  void SetSelectedResultSets(const std::vector<int>& positions) override { selection = positions; }
  void SetWaitCursor(bool) override {}

  void BeginAction() override { log.push_back("begin"); }
  void EndAction() override { log.push_back("end"); }
  ActionProgress& OpenProgress(ActionType type, int count, uint64_t totalBytes) override;
  void CloseProgress() override { log.push_back("close progress"); }
  void ShowResults(ActionType type, const std::vector<ActionResultRow>& rows,
                   const std::vector<std::string>& leftOut) override;
  RemovalChoice AskPartialSuccess(RemovalChoice proposed) override;
  void OpenDeleteProgress() override { log.push_back("open delete progress"); }
  void CloseDeleteProgress() override { log.push_back("close delete progress"); }

  ScriptedProgress progress;
  int selector = -1;
  std::vector<int> selection;
  // Answers for the message boxes with a question; the default when empty.
  std::deque<Answer> answers;
  std::deque<RemovalChoice> partialAnswers;
  std::vector<RemovalChoice> partialProposals;
  std::vector<std::string> results;
  std::vector<std::string> leftOut;
  std::vector<std::string> shown;
  std::vector<std::string> log;
};

// A result set over the given candidates, in that order.
std::unique_ptr<ResultSet> MakeResultSet(const std::vector<Candidate*>& members,
                                         int64_t mediaSize = 1000000);

// A result set over new candidates for the paths, added to the program's
// lists with its candidates marked as used by it.
void AddResultSet(Ostrel3App& app, const std::vector<std::string>& paths, int64_t mediaSize);

// Every regular file below folder by its path relative to folder, with
// the MD5 of its content.
std::map<std::string, std::string> TreeDigests(const std::string& folder);

}  // namespace ostrel::test
