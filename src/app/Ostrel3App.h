#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actions/ActionUi.h"
#include "candidates/CandidateList.h"
#include "common/MessageBoxes.h"
#include "config/AppConfig.h"
#include "search/ResultSetList.h"
#include "search/ResultSetRemoval.h"

namespace ostrel {

// The root of the program's state, Qt-free: the configuration, the live
// candidate list of the current profile, the result sets and the group
// colours. Construction reads the configuration, counts the start, sends
// the statistics when they are due and loads the current profile's
// candidates; destruction puts the candidates back into the profile and
// writes the configuration. Nothing is saved at any other time.
class Ostrel3App {
 public:
  explicit Ostrel3App(const std::string& configPath);
  ~Ostrel3App();
  Ostrel3App(const Ostrel3App&) = delete;
  Ostrel3App& operator=(const Ostrel3App&) = delete;

  AppConfig& Config() { return *config_; }
  CandidateList& Candidates() { return candidates_; }
  ResultSetList& ResultSets() { return resultSets_; }
  // What the action commands work on: the lists and the current profile's
  // action settings.
  ActionContext ActionState() {
    return {candidates_, resultSets_, config_->GetCurrentProfile().Actions()};
  }

  // The removals of ResultSetRemoval on this program's lists.
  void RemoveResultSetAt(int k, bool removeCandidates, bool deleteFiles,
                         MessageBoxes* messages = nullptr) {
    ResultSetRemoval::RemoveResultSet(candidates_, resultSets_, k, removeCandidates, deleteFiles,
                                      messages);
  }
  void RemoveCandidatesAt(const std::vector<size_t>& positions, bool deleteFiles,
                          MessageBoxes* messages = nullptr) {
    ResultSetRemoval::RemoveCandidates(candidates_, positions, deleteFiles, messages);
  }

  // 24-bit colours, red in the low byte, green in the middle, blue high.
  using Colour = uint32_t;
  static constexpr Colour kWhite = 0xFFFFFF;
  static const std::array<Colour, 27>& GroupColours();
  // The background of a candidate of that group: white for group 0.
  static Colour GroupColour(int group);

 private:
  std::unique_ptr<AppConfig> config_;
  CandidateList candidates_;
  ResultSetList resultSets_;
};

}  // namespace ostrel
