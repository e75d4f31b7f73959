/*
 * Starts and ends the program-wide state and builds the group colours. The constructor counts this
 * start before asking whether an upload is due, and only then loads the current profile's
 * candidates. The destructor hands the candidates back before releasing the configuration.
 */
#include "app/Ostrel3App.h"

#include <vector>

#include "app/StatsUploader.h"
#include "app/UsageStats.h"

namespace ostrel {

namespace {

Ostrel3App::Colour Rgb(int r, int g, int b) {
  return static_cast<Ostrel3App::Colour>(r | (g << 8) | (b << 16));
}

// Every ordering of the value triples that sum to 550, taken in four
// passes so that neighbouring groups get clearly different colours.
std::array<Ostrel3App::Colour, 27> BuildGroupColours() {
  const int v[10] = {250, 225, 175, 150, 125, 100, 75, 50, 25, 0};
  std::vector<Ostrel3App::Colour> made;
  for (int i = 0; i < 10; ++i) {
    for (int j = i; j < 10; ++j) {
      for (int k = j; k < 10; ++k) {
        int a = v[i], b = v[j], c = v[k];
        if (a + b + c != 550) continue;
        made.push_back(Rgb(a, b, c));
        // The conditions skip swaps of equal values, so a triple with two equal values adds 3
        // orderings and one with three distinct values adds 6; the six qualifying triples give 27,
        // the array's size.
        if (j != k) made.push_back(Rgb(a, c, b));
        if (i != j) made.push_back(Rgb(b, a, c));
        if (i != j && i != k) made.push_back(Rgb(b, c, a));
        if (j != k) made.push_back(Rgb(c, a, b));
        if (j != k && i != j) made.push_back(Rgb(c, b, a));
      }
    }
  }
  std::array<Ostrel3App::Colour, 27> colours{};
  const int n = static_cast<int>(made.size());
  size_t next = 0;
  for (int pass = 0; pass < 4; ++pass) {
    for (int p = 0; p < n && next < colours.size(); ++p) {
      // Pass 0 takes each p where 27 - p is a multiple of 4, that is made[3], made[7], ...,
      // made[23]; later passes take p = 2, 6, ..., then 1, 5, ..., then 0, 4, ....
      if ((n - p) % 4 == pass) colours[next++] = made[static_cast<size_t>(p)];
    }
  }
  return colours;
}

}  // namespace

Ostrel3App::Ostrel3App(const std::string& configPath)
    : config_(std::make_unique<AppConfig>(configPath)) {
  config_->IncrementExecutionCount();
  if (IsUploadDue(*config_) &&
      StatsUploader::Upload(StatsUploader::BaseUrl(), config_->GetClientId(), config_->GetRSStats(),
                            config_->GetPriorExecutionCount())) {
    // This runs only after a successful upload, so a failed upload leaves its records for the next
    // due start.
    config_->MarkStatsSent();
  }
  candidates_.AddExisting(config_->GetCurrentCandidates());
}

Ostrel3App::~Ostrel3App() {
  config_->StoreCurrentCandidates(candidates_.Detach());
  // Storing must come first because config_ is empty after the reset.
  config_.reset();
}

const std::array<Ostrel3App::Colour, 27>& Ostrel3App::GroupColours() {
  static const std::array<Colour, 27> colours = BuildGroupColours();
  return colours;
}

Ostrel3App::Colour Ostrel3App::GroupColour(int group) {
  // Group 1 takes the first colour and group 28 wraps round to it; group 0 and negative groups are
  // white.
  return group > 0 ? GroupColours()[static_cast<size_t>((group - 1) % 27)] : kWhite;
}

}  // namespace ostrel
