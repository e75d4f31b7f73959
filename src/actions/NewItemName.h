#pragma once

#include <functional>
#include <string>

namespace ostrel {

// The name an item gets in place of its own when it clashes (the Rename
// answer). A new name is one path component of its folder: not empty, not
// "." or "..", without '/', and within NAME_MAX, so that no answer can
// place an item outside the destination or delete the folder above it.
class NewItemName {
 public:
  // Why name cannot be a new name, said to the user where it is typed;
  // empty when it can.
  static std::string Problem(const std::string& name);
  // The first name "stem (n).ext", n from 2, that nothing in the folder of
  // existing has.
  static std::string FreeName(const std::string& existing);
  // The first "stem (n).ext" of name, n from 2, that taken says is free.
  static std::string FreeName(const std::string& name,
                              const std::function<bool(const std::string&)>& taken);
};

}  // namespace ostrel
