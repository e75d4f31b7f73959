#pragma once

#include "actions/ui/OverwriteDialog.h"

namespace ostrel {

// The overwrite question for a folder onto a file.
class CDialogOverwriteDirFile : public OverwriteDialog {
  Q_OBJECT

 public:
  CDialogOverwriteDirFile(const ConflictQuestion& clash, QWidget* parent);
};

}  // namespace ostrel
