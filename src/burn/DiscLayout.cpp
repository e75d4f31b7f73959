/*
 * Builds a data disc's file tree from a result set. Each item's disc path is chosen by the retain
 * type, split into components, and placed under the root by AddNode, which creates missing folders
 * and frees a clashing last name. Selected folders get their source tree copied in by Fill. Build
 * records every candidate whose last component had to change.
 */
#include "burn/DiscLayout.h"

#include <algorithm>
#include <vector>

#include "actions/NewItemName.h"
#include "candidates/FolderItem.h"
#include "search/ResultSet.h"

namespace ostrel {

namespace {

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Example: "/a//b/" gives "a" and "b". Looping until start passes the end keeps the final
  // component, and empty pieces are dropped.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

bool Holds(const DiscNode& folder, const std::string& name) {
  return std::any_of(folder.children.begin(), folder.children.end(),
                     [&](const DiscNode& child) { return child.name == name; });
}

// The name itself when the folder has no item of that name, else a free
// one as Copy's Rename gives.
std::string FreeName(const DiscNode& folder, const std::string& name) {
  if (!Holds(folder, name)) return name;
  return NewItemName::FreeName(name, [&](const std::string& free) { return Holds(folder, free); });
}

DiscNode& AddNode(DiscNode& node, const std::string& discPath, DiscNode leaf) {
  std::vector<std::string> parts = Components(discPath);
  DiscNode* at = &node;
  // Only folder nodes match by name, so a file named like a needed folder gets a new folder beside
  // it.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    DiscNode* next = nullptr;
    for (DiscNode& child : at->children) {
      if (child.folder && child.name == parts[i]) next = &child;
    }
    if (next == nullptr) {
      at->children.push_back(DiscNode{parts[i], true, "", {}});
      next = &at->children.back();
    }
    at = next;
  }
  // Only the last component can get a free name; intermediate folders are shared.
  leaf.name = FreeName(*at, parts.empty() ? std::string() : parts.back());
  at->children.push_back(std::move(leaf));
  return at->children.back();
}

void FillFrom(DiscNode& node, const FolderItem& folder) {
  for (const auto& child : folder.GetChildren()) {
    const auto* sub = dynamic_cast<const FolderItem*>(child.get());
    std::string name = child->GetItemPath().GetName();
    // Children that are neither folders nor files are left out.
    if (sub != nullptr) {
      node.children.push_back(DiscNode{name, true, "", {}});
      FillFrom(node.children.back(), *sub);
    } else if (child->IsFile()) {
      node.children.push_back(DiscNode{name, false, child->GetFullPath(), {}});
    }
  }
}

}  // namespace

DiscNode& DiscLayout::AddFile(DiscNode& node, const std::string& discPath,
                              const std::string& source) {
  return AddNode(node, discPath, DiscNode{"", false, source, {}});
}

DiscNode& DiscLayout::AddFolder(DiscNode& node, const std::string& discPath) {
  return AddNode(node, discPath, DiscNode{"", true, "", {}});
}

void DiscLayout::Fill(DiscNode& node, const std::string& folder) {
  FolderItem tree(folder);
  FillFrom(node, tree);
}

void DiscLayout::Build(const ResultSet& resultSet, PathRetainType retain) {
  root_ = DiscNode{};
  renames_.clear();
  for (ResultSetItem* item : resultSet.GetItems()) {
    // A FIFO, socket or device has no bytes to burn, and opening it could
    // block the burn.
    if (item->GetItem() != nullptr && item->GetItem()->IsSpecial()) continue;
    // Example: "b.txt" with relative path "x" gives "x/b.txt" under Relative, its full path under
    // Full, and "b.txt" otherwise.
    std::string path = retain == PathRetainType::Full ? item->GetFullPath()
                       : retain == PathRetainType::Relative
                           ? item->GetRelativePath() + "/" + item->GetName()
                           : item->GetName();
    DiscNode& added =
        item->IsFolder() ? AddFolder(root_, path) : AddFile(root_, path, item->GetFullPath());
    // The folder's contents come in as listed, with no free names.
    if (item->IsFolder()) Fill(added, item->GetFullPath());
    std::vector<std::string> parts = Components(path);
    // A differing leaf name means AddNode picked a free one; the disc path is rebuilt with it, for
    // example "x/readme (2).txt".
    if (!parts.empty() && added.name != parts.back()) {
      parts.back() = added.name;
      std::string discPath;
      for (const std::string& part : parts) discPath += (discPath.empty() ? "" : "/") + part;
      renames_.push_back({item->GetFullPath(), discPath});
    }
  }
}

}  // namespace ostrel
