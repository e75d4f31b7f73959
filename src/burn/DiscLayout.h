#pragma once

#include <string>

#include "actions/ActionSettings.h"
#include "platform/BurnLibrary.h"

namespace ostrel {

class ResultSet;

// The file tree of a data disc: each candidate of a result set placed by
// the path retain type, folders with their whole trees.
class DiscLayout {
 public:
  void Build(const ResultSet& resultSet, PathRetainType retain);
  const DiscNode& Root() const { return root_; }

  // The disc path is split at '/', empty components ignored; every
  // component but the last is found among the child folders by name or
  // created, the last becomes a new node.
  static DiscNode& AddFile(DiscNode& node, const std::string& discPath, const std::string& source);
  static DiscNode& AddFolder(DiscNode& node, const std::string& discPath);
  // Adds the files and folders below the source folder, in listing order.
  static void Fill(DiscNode& node, const std::string& folder);

 private:
  DiscNode root_;
};

}  // namespace ostrel
