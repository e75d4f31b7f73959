/*
 * Checks a name typed as the replacement for a clashing item, and finds the first free "stem
 * (n).ext" form of a name. Problem returns a message for the user, or an empty string when the
 * name is acceptable. The one-argument FreeName splits the existing path into its folder and last
 * name. It then passes the rest of the search to the two-argument FreeName, with a predicate that
 * asks the file system whether folder plus candidate exists.
 */
#include "actions/NewItemName.h"

#include "candidates/ItemPath.h"
#include "platform/FileSystem.h"

namespace ostrel {

namespace {

// The limit in bytes, used both to refuse long typed names and to cut stems so a generated
// candidate fits.
constexpr size_t kNameMax = 255;

}  // namespace

std::string NewItemName::Problem(const std::string& name) {
  if (name.empty()) return "Please enter a name.";
  if (name == "." || name == "..") return "\"" + name + "\" is not a name of its own.";
  if (name.find('/') != std::string::npos) return "A name cannot contain \"/\".";
  if (name.find('\0') != std::string::npos) return "A name cannot contain a zero byte.";
  if (name.size() > kNameMax) return "A name can be at most 255 bytes long.";
  return "";
}

std::string NewItemName::FreeName(const std::string& existing) {
  ItemPath path(existing);
  std::string folder = path.GetPath();
  return FreeName(path.GetName(), [&folder](const std::string& candidate) {
    return FileSystem::LookUpEntry(folder + candidate).exists;
  });
}

std::string NewItemName::FreeName(const std::string& name,
                                  const std::function<bool(const std::string&)>& taken) {
  size_t dot = name.rfind('.');
  // A leading dot (".profile") or no dot makes the whole name the stem; "a.tar.gz" splits into
  // "a.tar" and ".gz", giving "a.tar (2).gz".
  if (dot == 0 || dot == std::string::npos) dot = name.size();
  std::string stem = name.substr(0, dot);
  std::string extension = name.substr(dot);
  // No upper bound on n: the loop ends only when taken reports a candidate free.
  for (int n = 2;; ++n) {
    std::string suffix = " (" + std::to_string(n) + ")" + extension;
    // The stem is cut so stem plus suffix is at most 255 bytes; std::min keeps the subtraction
    // from wrapping when the suffix alone is longer than that.
    std::string candidate = stem.substr(0, kNameMax - std::min(kNameMax, suffix.size())) + suffix;
    if (!taken(candidate)) return candidate;
  }
}

}  // namespace ostrel
