#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionSettings.h"
#include "candidates/CandidateOptions.h"
#include "search/CalcSettings.h"

namespace ostrel {

// One path of the command line and how it enters the candidate list.
struct CliPath {
  std::string path;
  bool required = false;
  int group = 0;
};

// What "ostrel-cli compute ..." asks for.
struct ComputeRequest {
  CalcSettings settings;
  bool all = false;
  bool fewest = false;
  std::vector<CliPath> paths;
  std::optional<std::string> expand;  // "fit" or "all"
  std::optional<uint32_t> seed;
  bool json = false;
};

// What "ostrel-cli copy|move ..." asks for beyond the computation.
struct ActionRequest {
  ComputeRequest compute;
  ActionSettings settings;
  std::optional<std::string> onConflict;  // skip, overwrite, rename or cancel
};

// What "ostrel-cli burn ..." asks for beyond the computation.
struct BurnRequest {
  ComputeRequest compute;
  ActionSettings settings;
  std::optional<std::string> device;  // a recorder by name, or the first one
  std::optional<std::string> image;   // an image file template instead
  std::optional<int> speed;           // KB/s
  bool simulate = false;
  bool verify = true;
  // What to do with an image file that exists: skip, overwrite, rename or
  // cancel (the default).
  std::optional<std::string> onConflict;
};

// Parses the arguments after "compute"; an error text names what is wrong.
class CliArguments {
 public:
  // The arguments after "copy" or "move": those of compute and the
  // destination, counter, retain type, report and clash answer. Paths
  // become absolute.
  static std::optional<ActionRequest> ParseAction(const std::vector<std::string>& args,
                                                  std::string& error);
  // The arguments after "burn".
  static std::optional<BurnRequest> ParseBurn(const std::vector<std::string>& args,
                                              std::string& error);
  static std::optional<ComputeRequest> ParseCompute(const std::vector<std::string>& args,
                                                    std::string& error);
  // Bytes, or a number with a unit (B; K, M, G or T, powers of 1024, alone
  // or with B or iB), truncated to bytes; at least one byte.
  static std::optional<int64_t> ParseSize(const std::string& text);
  // What --media accepts, for its error message.
  static const char* const kMediaForms;
};

}  // namespace ostrel
