/*
 * Shows three exclusive radio buttons, from keeping everything up to removing result sets and
 * their candidates. The constructor checks the one matching the proposed choice, and Choice maps
 * the checked button back to a RemovalChoice.
 */
#include "actions/ui/CDialogPartialSuccessRemoval.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ostrel {

CDialogPartialSuccessRemoval::CDialogPartialSuccessRemoval(RemovalChoice proposed, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Partial Success");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      "One or more result sets completed successfully before an error/cancellation occurred.\n"
      "What would you like to do with the result sets that were successful?",
      this));
  const char* texts[] = {"Leave them intact", "Remove result sets",
                         "Remove result sets and their corresponding candidates"};
  // Radio buttons with the same parent are auto-exclusive, so exactly one stays checked.
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = new QRadioButton(texts[i], this);
    layout->addWidget(buttons_[i]);
  }
  // candidates takes precedence: a proposal with candidates set checks the third button even when
  // resultSets is not.
  buttons_[proposed.candidates ? 2 : proposed.resultSets ? 1 : 0]->setChecked(true);
  auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(ok);
}

RemovalChoice CDialogPartialSuccessRemoval::Choice() const {
  // Checked from most to least removal; with nothing checked the answer would be to leave
  // everything.
  if (buttons_[2]->isChecked()) return {true, true};
  if (buttons_[1]->isChecked()) return {true, false};
  return {false, false};
}

}  // namespace ostrel
