#pragma once

#include "actions/ui/OverwriteDialog.h"

namespace ostrel {

// The overwrite question for a file onto a file.
class CDialogOverwriteFileFile : public OverwriteDialog {
  Q_OBJECT

 public:
  CDialogOverwriteFileFile(const ConflictQuestion& clash, QWidget* parent);
};

}  // namespace ostrel
