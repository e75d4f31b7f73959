#pragma once

#include <string>
#include <vector>

namespace ostrel {

// ostrel-cli: the same core as the window, for scripts and terminals.
// Exit status 0 when a result set was kept (copy and move: when every one
// was acted on), 1 when none was (or one failed), 2 for usage errors.
class CliApp {
 public:
  static int Run(const std::vector<std::string>& args);

 private:
  static int Compute(const std::vector<std::string>& args);
  // Copy or Move of every result set a computation keeps.
  static int Act(const std::vector<std::string>& args, bool move);
  static int Burn(const std::vector<std::string>& args);
  static int Devices();
  static int Measure(const std::vector<std::string>& args);
};

}  // namespace ostrel
