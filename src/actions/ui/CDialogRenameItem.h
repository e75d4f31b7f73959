#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace ostrel {

// "Rename Item": the new item, the one in its way, and the new name,
// which starts as the name of the one in the way.
class CDialogRenameItem : public QDialog {
  Q_OBJECT

 public:
  CDialogRenameItem(const std::string& source, bool sourceIsFolder, const std::string& existing,
                    bool existingIsFolder, QWidget* parent);
  std::string NewName() const;
  QLineEdit& NameField() { return *name_; }

 private:
  QLineEdit* name_;
};

}  // namespace ostrel
