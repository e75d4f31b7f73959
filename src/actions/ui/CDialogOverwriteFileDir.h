#pragma once

#include "actions/ui/OverwriteDialog.h"

namespace ostrel {

// The overwrite question for a file onto a folder.
class CDialogOverwriteFileDir : public OverwriteDialog {
  Q_OBJECT

 public:
  CDialogOverwriteFileDir(const ConflictQuestion& clash, QWidget* parent);
};

}  // namespace ostrel
