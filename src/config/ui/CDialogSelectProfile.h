#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;

namespace ostrel {

// "Select Configuration Profile": every profile by name, in list order,
// the current one selected.
class CDialogSelectProfile : public QDialog {
  Q_OBJECT

 public:
  CDialogSelectProfile(const std::vector<std::string>& names, int current, QWidget* parent);
  int Chosen() const;
  QComboBox& Profiles() { return *profiles_; }

 private:
  QComboBox* profiles_;
};

}  // namespace ostrel
