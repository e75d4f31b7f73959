#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace ostrel {

// "Rename Item": the new item, the one in its way, and the new name,
// which starts as the name of the one in the way. A name that is no name of
// its own (empty, "." or "..", with '/') is refused here, saying why.
class CDialogRenameItem : public QDialog {
  Q_OBJECT

 public:
  CDialogRenameItem(const std::string& source, bool sourceIsFolder, const std::string& existing,
                    bool existingIsFolder, QWidget* parent);
  std::string NewName() const;
  QLineEdit& NameField() { return *name_; }
  // Why the typed name was refused; empty while it was not.
  QString ProblemText() const;

  void accept() override;

 private:
  QLineEdit* name_;
  QLabel* problem_;
};

}  // namespace ostrel
