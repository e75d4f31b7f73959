#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// The names files are written under until they are complete: hidden,
// beside their target, recognisable as ours, and within NAME_MAX however
// long the target's name is. A kill leaves such a leftover, never a short
// file under the real name; a later run into the same folder removes it.
class TempName {
 public:
  // ".ostrel-part-XXXXXX-" followed by as much of name as fits, with a new
  // random XXXXXX at each call.
  static std::string For(std::string_view name);
  static bool IsTemp(std::string_view name);
  // Whether temp is a temporary name For(name) could have given.
  static bool IsTempFor(std::string_view temp, std::string_view name);
};

}  // namespace ostrel
