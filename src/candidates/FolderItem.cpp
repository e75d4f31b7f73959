#include "candidates/FolderItem.h"

#include <cerrno>

#include "candidates/FileItem.h"
#include "candidates/MeasurementCaches.h"
#include "platform/DirectoryReader.h"
#include "platform/FileSystem.h"
#include "platform/Saturating.h"

namespace ostrel {

namespace {

// The child as a folder when it is one; a child that vanished is neither a
// folder nor a file.
FolderItem* AsFolder(FsItem& child) {
  auto* folder = dynamic_cast<FolderItem*>(&child);
  return folder != nullptr && folder->IsFolder() ? folder : nullptr;
}

bool IsPlainFile(const FsItem& child) {
  return child.Exists() && !child.IsSpecial() && dynamic_cast<const FolderItem*>(&child) == nullptr;
}

uint64_t Add(uint64_t sum, uint64_t value) { return Saturating::Add(sum, value); }

double Add(double sum, double value) { return sum + value; }

}  // namespace

FolderItem::FolderItem(std::string_view path) : FsItem(path) {
  if (Exists()) Rescan();
}

FolderItem::FolderItem(const FsItem& other) : FsItem(other) { Refresh(); }

FolderItem::FolderItem(ItemPath path, const FileStatus& status)
    : FsItem(std::move(path), status), inner_(true) {}

FolderItem::~FolderItem() = default;

void FolderItem::Refresh() {
  SetExists(FileSystem::LookUp(GetFullPath()).exists);
  children_.clear();
  if (Exists()) Rescan();
  MarkCurrent();
}

// The policy starts with the folders above this one, so that a link back
// to any of them is cut wherever the scan starts: a folder measures the
// same whether it was scanned as a candidate or inside its parent.
void FolderItem::Rescan() {
  LinkPolicy policy;
  policy.Start(GetFullPath());
  Scan(policy, true);
}

// The folder is listed completely and closed before its sub-folders are
// entered, so a scan holds one descriptor however deep the tree is. An
// entry on another device than its folder (a link or a mount point) is
// looked at once per device, to keep out kernel file systems.
LinkPolicy::Verdict FolderItem::Scan(LinkPolicy& policy, bool root) {
  seenElsewhere_ = false;
  {
    DirectoryReader reader(GetFullPath());
    if (!reader.IsOpen()) return LinkPolicy::Verdict::Enter;
    const FileStatus self = reader.Self();
    LinkPolicy::Verdict verdict = policy.Check(self);
    if (verdict != LinkPolicy::Verdict::Enter) return verdict;
    if (root && policy.IsKernel(self.device, reader.Fd(), ".")) return verdict;
    policy.Enter(self);
    DirectoryEntry entry;
    while (reader.Next(entry)) {
      const FileStatus& status = entry.status;
      if (!status.exists || status.IsSpecial()) continue;
      if (status.device != self.device &&
          policy.IsKernel(status.device, reader.Fd(), entry.name.data())) {
        continue;
      }
      ItemPath path = ItemPath::Child(GetItemPath(), entry.name);
      if (status.IsDirectory()) {
        children_.push_back(std::unique_ptr<FsItem>(new FolderItem(std::move(path), status)));
      } else {
        children_.push_back(std::make_unique<FileItem>(std::move(path), status));
      }
    }
  }
  // Every child that is a folder here was built as a FolderItem just above.
  size_t kept = 0;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->IsFolder()) {
      auto& folder = static_cast<FolderItem&>(*children_[i]);
      LinkPolicy::Verdict verdict = folder.Scan(policy, false);
      if (verdict == LinkPolicy::Verdict::Repeat) seenElsewhere_ = true;
      if (verdict != LinkPolicy::Verdict::Enter) continue;
      seenElsewhere_ = seenElsewhere_ || folder.seenElsewhere_;
    }
    children_[kept++] = std::move(children_[i]);
  }
  children_.resize(kept);
  policy.Leave();
  return LinkPolicy::Verdict::Enter;
}

template <typename Value, typename Measure>
Value FolderItem::SumOfChildren(Measure measure) {
  if (!IsCurrent()) Refresh();
  Value sum{};
  for (auto& child : children_) sum = Add(sum, measure(*child));
  return sum;
}

template <typename Cache, typename Sum>
typename Cache::Value FolderItem::MeasureTree(MeasureKind kind, Cache& cache, Sum sum) {
  if (!inner_ || !seenElsewhere_)
    return MeasurementCaches::Measure(GetFullPath(), kind, cache, sum);
  ProgressChannel::Size().Report(GetFullPath(), kind);
  return sum();
}

uint64_t FolderItem::GetSize() {
  return MeasureTree(MeasureKind::Size, MeasurementCaches::Sizes(), [this] {
    return SumOfChildren<uint64_t>([](FsItem& child) { return child.GetSize(); });
  });
}

double FolderItem::GetAudioLength() {
  return MeasureTree(MeasureKind::AudioLength, MeasurementCaches::AudioLengths(), [this] {
    return SumOfChildren<double>([](FsItem& child) { return child.GetAudioLength(); });
  });
}

int FolderItem::CountFiles() const {
  int count = 0;
  for (const auto& child : children_) count += child->CountFiles();
  return count;
}

int FolderItem::CountFolders() const {
  int count = 1;
  for (const auto& child : children_) count += child->CountFolders();
  return count;
}

FsItemVector FolderItem::GetContents() const {
  FsItemVector contents;
  for (const auto& child : children_) {
    if (IsPlainFile(*child)) {
      contents.push_back(std::make_unique<FileItem>(child->GetFullPath()));
    } else if (FolderItem* folder = AsFolder(*child)) {
      if (folder->CountFiles() == 0) {
        contents.push_back(std::make_unique<FolderItem>(folder->GetFullPath()));
      } else {
        for (auto& item : folder->GetContents()) contents.push_back(std::move(item));
      }
    }
  }
  return contents;
}

template <typename Measure, typename Limit>
FsItemVector FolderItem::ExpandToFit(Measure measure, Limit limit) {
  FsItemVector contents;
  if (measure(*this) <= limit) {
    contents.push_back(std::make_unique<FolderItem>(GetFullPath()));
    return contents;
  }
  for (auto& child : children_) {
    if (IsPlainFile(*child)) {
      contents.push_back(std::make_unique<FileItem>(child->GetFullPath()));
    } else if (FolderItem* folder = AsFolder(*child)) {
      for (auto& item : folder->ExpandToFit(measure, limit)) contents.push_back(std::move(item));
    }
  }
  return contents;
}

FsItemVector FolderItem::ExpandToFitSize(uint64_t limit) {
  return ExpandToFit([](FsItem& item) { return item.GetSize(); }, limit);
}

FsItemVector FolderItem::ExpandToFitLength(double limitSeconds) {
  return ExpandToFit([](FsItem& item) { return item.GetAudioLength(); }, limitSeconds);
}

// A folder that is a link is removed as a link: deleting through it would
// destroy files outside the tree the user chose.
bool FolderItem::Delete() {
  if (!Exists()) return true;
  if (FileSystem::IsLink(GetFullPath())) {
    int error = FileSystem::RemoveFile(GetFullPath());
    return error == 0 || error == ENOENT;
  }
  for (auto& child : children_) {
    if (!child->Delete()) return false;
  }
  int error = FileSystem::RemoveFolder(GetFullPath());
  if (error != 0 && error != ENOENT) return false;
  SetExists(false);
  return true;
}

}  // namespace ostrel
