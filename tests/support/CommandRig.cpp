#include "support/CommandRig.h"

#include <cstdlib>

#include "candidates/MeasurementCaches.h"
#include "search/CandidateGroup.h"

namespace ostrel::test {

CommandRig::CommandRig(const std::vector<std::vector<size_t>>& sizes) {
  setenv("OSTREL_STATS_URL", "http://127.0.0.1:1/", 1);
  ClearMeasurementCaches();
  app = std::make_unique<Ostrel3App>(dir / "Ostrel.cfg");
  for (size_t k = 0; k < sizes.size(); ++k) {
    CandidateGroup group(false, 0);
    for (size_t i = 0; i < sizes[k].size(); ++i) {
      auto c = std::make_unique<Candidate>(
          dir.WriteFile("src/" + File(static_cast<int>(k), static_cast<int>(i)),
                        std::string(sizes[k][i], static_cast<char>('a' + k))));
      Candidate* added = c.get();
      app->Candidates().Add(c);
      group.AddMember(added);
    }
    auto set = std::make_unique<ResultSet>(1000, 0.0, 0);
    set->AddGroup(group);
    group.SetUsed(true);
    group.SetResultSet(static_cast<int>(k));
    app->ResultSets().Add(std::move(set));
  }
  auto unused = std::make_unique<Candidate>(dir.WriteFile("src/unused", "u"));
  app->Candidates().Add(unused);
  Settings().SetDestPath(dir / "out/RS##");
  for (size_t k = 0; k < sizes.size(); ++k) ui.selection.push_back(static_cast<int>(k));
}

CommandRig::~CommandRig() {
  app.reset();
  unsetenv("OSTREL_STATS_URL");
}

ActionSettings& CommandRig::Settings() { return app->Config().GetCurrentProfile().Actions(); }

std::string CommandRig::File(int set, int item) const {
  return std::to_string(set).append(".").append(std::to_string(item + 1));
}

std::string CommandRig::Candidates() const {
  std::string text;
  for (Candidate* c : app->Candidates().GetCandidates()) {
    text += c->GetName() + ":" + std::to_string(c->GetResultSet()) + " ";
  }
  return text;
}

}  // namespace ostrel::test
