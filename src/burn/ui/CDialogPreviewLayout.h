#pragma once

#include <QDialog>

#include "platform/BurnLibrary.h"

class QTreeWidget;

namespace ostrel {

// "Preview Disc Layout": the data disc's tree, every node in the order it
// was added, folders and files with their icons.
class CDialogPreviewLayout : public QDialog {
  Q_OBJECT

 public:
  CDialogPreviewLayout(const DiscNode& root, QWidget* parent);
  QTreeWidget& Tree() { return *tree_; }

 private:
  QTreeWidget* tree_;
};

}  // namespace ostrel
