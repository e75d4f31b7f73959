/*
 * Shows a data disc's node tree in a dialog: the constructor fills it once from the root, expands
 * every branch, and Close rejects the dialog.
 */
#include "burn/ui/CDialogPreviewLayout.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ostrel {

namespace {

// Depth-first, so each node's whole subtree is built before its next sibling, keeping the node's
// own child order.
void AddChildren(const DiscNode& node, QTreeWidgetItem* parent, QStyle* style) {
  for (const DiscNode& child : node.children) {
    auto* item = new QTreeWidgetItem(parent, {QFile::decodeName(child.name.c_str())});
    item->setIcon(0, style->standardIcon(child.folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    AddChildren(child, item, style);
  }
}

}  // namespace

CDialogPreviewLayout::CDialogPreviewLayout(const DiscNode& root, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget(this)) {
  setWindowTitle("Preview Disc Layout");
  tree_->header()->hide();
  AddChildren(root, tree_->invisibleRootItem(), style());
  tree_->expandAll();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Sized from the font: about 60 average characters wide and 22 lines tall.
  resize(60 * fontMetrics().averageCharWidth(), 22 * fontMetrics().lineSpacing());
}

}  // namespace ostrel
