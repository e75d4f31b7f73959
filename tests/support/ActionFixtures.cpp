#include "support/ActionFixtures.h"

#include "common/Md5.h"
#include "platform/DirectoryReader.h"
#include "platform/FileReader.h"
#include "platform/FileSystem.h"
#include "search/CandidateGroup.h"

namespace ostrel::test {

void ScriptedProgress::StartResultSet(uint64_t bytes, const std::string&) {
  log.push_back("result set " + std::to_string(bytes));
}

void ScriptedProgress::StartItem(uint64_t bytes, const std::string& source,
                                 const std::string& target) {
  log.push_back("item " + std::to_string(bytes) + " " + source + " -> " + target);
}

void ScriptedProgress::ItemBytesDone(uint64_t bytes) {
  if (onBytes) onBytes(bytes);
}

void ScriptedProgress::ItemSkipped(const std::string& path, const std::string& reason) {
  log.push_back("skipped " + path + ": " + reason);
}

ConflictReply ScriptedProgress::AskConflict(const ConflictQuestion& question) {
  questions.push_back(question);
  if (answers.empty()) return {ConflictAnswer::Cancel, false};
  ConflictReply reply = answers.front();
  answers.pop_front();
  return reply;
}

std::string ScriptedProgress::AskNewName(const std::string& source, bool, const std::string&,
                                         bool) {
  log.push_back("rename " + source);
  if (names.empty()) return "";
  std::string name = names.front();
  names.pop_front();
  return name;
}

void ScriptedProgress::ShowPathError(const std::string& folder) {
  log.push_back("path error " + folder);
}

Answer ScriptedActionUi::Show(const std::string& title, const std::string& text, MessageIcon,
                              MessageButtons buttons, Answer defaultAnswer) {
  shown.push_back(title + ": " + text);
  if (buttons == MessageButtons::Ok || answers.empty()) return defaultAnswer;
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedActionUi::RefreshResultSetViews() {
  log.push_back("refresh result sets");
  selector = -1;
  selection.clear();
}

ActionProgress& ScriptedActionUi::OpenProgress(ActionType type, int count, uint64_t totalBytes) {
  log.push_back("open progress " + std::to_string(static_cast<int>(type)) + " " +
                std::to_string(count) + " " + std::to_string(totalBytes));
  return progress;
}

void ScriptedActionUi::ShowResults(ActionType, const std::vector<ActionResultRow>& rows,
                                   const std::vector<std::string>& left) {
  leftOut = left;
  for (const ActionResultRow& row : rows) {
    results.push_back(row.resultSet + " " + std::to_string(static_cast<int>(row.status)));
  }
}

RemovalChoice ScriptedActionUi::AskPartialSuccess(RemovalChoice proposed) {
  partialProposals.push_back(proposed);
  if (partialAnswers.empty()) return proposed;
  RemovalChoice answer = partialAnswers.front();
  partialAnswers.pop_front();
  return answer;
}

std::unique_ptr<ResultSet> MakeResultSet(const std::vector<Candidate*>& members,
                                         int64_t mediaSize) {
  auto set = std::make_unique<ResultSet>(mediaSize, 0.0, 0);
  for (Candidate* member : members) {
    CandidateGroup group(false, 0);
    group.AddMember(member);
    set->AddGroup(group);
  }
  return set;
}

void AddResultSet(Ostrel3App& app, const std::vector<std::string>& paths, int64_t mediaSize) {
  CandidateGroup group(false, 0);
  for (const std::string& path : paths) {
    auto candidate = std::make_unique<Candidate>(path);
    Candidate* added = candidate.get();
    app.Candidates().Add(candidate);
    group.AddMember(added);
  }
  auto set = std::make_unique<ResultSet>(mediaSize, 0.0, 0);
  set->AddGroup(group);
  group.SetUsed(true);
  group.SetResultSet(app.ResultSets().Count());
  app.ResultSets().Add(std::move(set));
}

namespace {

// Walks with the program's own reader, so that paths of any length work;
// links are not followed.
void CollectDigests(const std::string& folder, const std::string& relative,
                    std::map<std::string, std::string>& digests) {
  DirectoryReader reader(folder);
  DirectoryEntry entry;
  std::vector<std::pair<std::string, bool>> entries;
  while (reader.Next(entry)) {
    std::string name(entry.name);
    if (!FileSystem::IsLink(folder + "/" + name)) {
      entries.emplace_back(name, entry.status.IsDirectory());
    }
  }
  for (const auto& [name, isFolder] : entries) {
    std::string path = folder + "/" + name;
    std::string key = relative.empty() ? name : relative + "/" + name;
    if (isFolder) {
      CollectDigests(path, key, digests);
      continue;
    }
    FileReader file(path);
    if (!file.IsOpen()) continue;
    std::string content(file.Size(), '\0');
    content.resize(file.ReadAt(0, content.data(), content.size()));
    digests[key] = Md5::Hex(content);
  }
}

}  // namespace

std::map<std::string, std::string> TreeDigests(const std::string& folder) {
  std::map<std::string, std::string> digests;
  if (FileSystem::LookUp(folder).IsDirectory()) CollectDigests(folder, "", digests);
  return digests;
}

}  // namespace ostrel::test
