#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace ostrel {

// "Add New Configuration Profile": the new profile's name. A name that
// Ostrel.cfg could not give back as typed is refused here, with a message.
class CDialogNewConfigProfile : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogNewConfigProfile(QWidget* parent);
  std::string Name() const;
  QLineEdit& NameField() { return *name_; }

 public slots:
  void accept() override;

 private:
  QLineEdit* name_;
};

}  // namespace ostrel
