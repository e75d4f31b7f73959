#pragma once

#include <string>

namespace ostrel {

// Where the manual Ostrel3.html is: beside the program (portable use, as
// with Ostrel.cfg), else in the data folder <prefix>/share/ostrel. A build
// tree keeps its manual in build/share/ostrel, beside build/src, so the
// program run from the build tree finds the manual of that tree.
class ManualLocation {
 public:
  static constexpr const char* kFileName = "Ostrel3.html";
  // The manual for a program in programFolder, or "" when there is none.
  static std::string Find(const std::string& programFolder);
};

}  // namespace ostrel
