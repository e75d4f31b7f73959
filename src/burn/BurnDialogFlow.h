#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionReport.h"
#include "actions/ActionSettings.h"
#include "burn/BurnDialogUi.h"
#include "burn/DiscLayout.h"
#include "platform/BurnLibrary.h"

namespace ostrel {

class ResultSet;

// The burn dialog of one command, without its window: the library started
// for each result set, the recorders and their speeds, what will be
// written, the burn with its status log, and the buttons' states. The
// window shows this state and forwards the user's clicks; tests drive it
// against a scripted library.
class BurnDialogFlow : public BurnCallbacks {
 public:
  BurnDialogFlow(BurnLibrary& library, BurnDialogUi& ui, ActionReport& report,
                 ActionSettings& settings);

  // Starts the dialog for a result set (position from 1 of total).
  void Open(const ResultSet& resultSet, int32_t counter, int position, int total);
  // The close button: releases the library.
  void Close();
  void SelectDevice(int index);
  void RefreshSpeeds();
  void SelectSpeed(int index);
  void Burn();
  void Abort();
  void SetSimulate(bool on);
  void SetEject(bool on);
  // Read the disc or image back after writing; the profile keeps the choice.
  void SetVerify(bool on);
  // Retain type by drop-down position (None, Full, Relative): the layout
  // is rebuilt and the profile keeps the choice.
  void SetRetainChoice(int choice);
  // Moves track index one place up (-1) or down (+1); false at either end.
  bool MoveTrack(int index, int step);

  struct Row {
    std::string path;
    std::string second;  // size, or track number
    std::string third;   // duration (audio)
    bool folder = false;
  };
  // What the window lets the user touch: while a burn runs, only Abort.
  struct Buttons {
    bool close = true, retain = true, preview = true, burn = true, abort = false;
    bool device = true, speed = true, refresh = true, options = true, tracks = true;
  };

  bool Succeeded() const { return success_; }
  bool IsAudio() const { return audio_; }
  const std::string& Title() const { return title_; }
  int32_t Counter() const { return counter_; }
  const std::string& Log() const { return log_; }
  const std::string& Info() const { return info_; }
  const std::string& CloseText() const { return closeText_; }
  const std::vector<std::string>& DeviceNames() const { return devices_; }
  int SelectedDevice() const { return device_; }
  const std::vector<std::string>& SpeedEntries() const { return speedEntries_; }
  int SelectedSpeedEntry() const { return speedEntry_; }
  int SelectedSpeed() const { return speed_; }
  bool SpeedsEnabled() const { return speedsEnabled_; }
  const std::vector<Row>& Rows() const { return rows_; }
  const std::vector<AudioTrack>& Tracks() const { return tracks_; }
  const DiscNode& Layout() const { return layout_.Root(); }
  int RetainChoice() const { return retainChoice_; }
  const Buttons& ButtonStates() const { return buttons_; }
  bool Simulate() const { return simulate_; }
  bool EjectChecked() const { return simulate_ ? eject_ : true; }
  bool EjectEnabled() const { return simulate_; }
  bool Verify() const { return settings_.GetVerifyAfterBurn(); }
  bool Busy() const { return busy_; }
  int ProgressValue() const { return progress_; }

  // "[8x] 1411 KB/s", or "1411 KB/s" without a base speed.
  static std::string SpeedText(int speed, int baseSpeed);

  // BurnCallbacks
  bool Idle() override;
  bool Progress(int percent) override;
  bool Aborted() override { return abort_; }
  void AddLogLine(const std::string& text) override;
  void SetPhase(const std::string& text) override;
  int UserRequest(int code, std::string& imagePath) override;

 private:
  void Say(const std::string& text);
  void StartLibrary();
  void BuildTracks(const ResultSet& resultSet);
  void FillRows(const ResultSet& resultSet);
  void SetInfo(const ResultSet& resultSet);
  void ClearSpeeds();
  void UpdateSpeeds();
  void ReadSpeeds();
  void ChooseSpeed(int index);
  void SetBusy(bool busy);
  std::optional<uint32_t> CheckDisc();
  bool Fits(const BurnJob& job);
  bool PrepareBurn(BurnJob& job);
  int AnswerImageRequest(std::string& imagePath);
  bool IsSource(const std::string& path) const;
  static const char* ResultText(int result, bool simulated);

  BurnLibrary& library_;
  BurnDialogUi& ui_;
  ActionReport& report_;
  ActionSettings& settings_;
  const ResultSet* resultSet_ = nullptr;
  int32_t counter_ = 0;
  bool loaded_ = false;
  bool success_ = false;
  bool audio_ = false;
  bool abort_ = false;
  bool simulate_ = false;
  bool eject_ = true;
  bool busy_ = false;
  std::string title_;
  std::string log_;
  std::string info_;
  std::string closeText_;
  std::vector<std::string> devices_;
  int device_ = -1;
  std::vector<std::string> speedEntries_;
  std::vector<int> speedValues_;
  int speedEntry_ = -1;
  int speed_ = -1;
  bool speedsEnabled_ = true;
  std::vector<AudioTrack> tracks_;
  std::vector<Row> rows_;
  DiscLayout layout_;
  int retainChoice_ = 0;
  Buttons buttons_;
  int progress_ = 0;
};

}  // namespace ostrel
