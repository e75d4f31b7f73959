#pragma once

#include <string>
#include <vector>

#include "actions/ActionSettings.h"
#include "platform/BurnLibrary.h"

namespace ostrel {

class ResultSet;

// The file tree of a data disc: each candidate of a result set placed by
// the path retain type, folders with their whole trees. A candidate whose
// name is taken where it goes (retain type None, or equal relative paths)
// gets a free name, "readme (2).txt", as Copy's Rename would.
class DiscLayout {
 public:
  void Build(const ResultSet& resultSet, PathRetainType retain);
  const DiscNode& Root() const { return root_; }
  struct Rename {
    std::string source;
    std::string discPath;
  };
  // The candidates that got a free name, with the disc path they got.
  const std::vector<Rename>& Renames() const { return renames_; }

  // The disc path is split at '/', empty components ignored; every
  // component but the last is found among the child folders by name or
  // created, the last becomes a new node, under a free name when the
  // folder has an item of its name.
  static DiscNode& AddFile(DiscNode& node, const std::string& discPath, const std::string& source);
  static DiscNode& AddFolder(DiscNode& node, const std::string& discPath);
  // Adds the files and folders below the source folder, in listing order.
  static void Fill(DiscNode& node, const std::string& folder);

 private:
  DiscNode root_;
  std::vector<Rename> renames_;
};

}  // namespace ostrel
