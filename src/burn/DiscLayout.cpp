#include "burn/DiscLayout.h"

#include <vector>

#include "candidates/FolderItem.h"
#include "search/ResultSet.h"

namespace ostrel {

namespace {

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

DiscNode& AddNode(DiscNode& node, const std::string& discPath, DiscNode leaf) {
  std::vector<std::string> parts = Components(discPath);
  DiscNode* at = &node;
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
  leaf.name = parts.empty() ? std::string() : parts.back();
  at->children.push_back(std::move(leaf));
  return at->children.back();
}

void FillFrom(DiscNode& node, const FolderItem& folder) {
  for (const auto& child : folder.GetChildren()) {
    const auto* sub = dynamic_cast<const FolderItem*>(child.get());
    std::string name = child->GetItemPath().GetName();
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
  for (ResultSetItem* item : resultSet.GetItems()) {
    // A FIFO, socket or device has no bytes to burn, and opening it could
    // block the burn.
    if (item->GetItem() != nullptr && item->GetItem()->IsSpecial()) continue;
    std::string path = retain == PathRetainType::Full ? item->GetFullPath()
                       : retain == PathRetainType::Relative
                           ? item->GetRelativePath() + "/" + item->GetName()
                           : item->GetName();
    if (item->IsFolder()) {
      Fill(AddFolder(root_, path), item->GetFullPath());
    } else {
      AddFile(root_, path, item->GetFullPath());
    }
  }
}

}  // namespace ostrel
