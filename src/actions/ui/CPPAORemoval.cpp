/*
 * Builds the Removal page from the settings and writes it back: three exclusive radio buttons
 * stand for the two remove flags, and a check box holds Delete After Burn. Nothing reaches the
 * settings until Store is called.
 */
#include "actions/ui/CPPAORemoval.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ostrel {

CPPAORemoval::CPPAORemoval(const ActionSettings& settings, QWidget* parent)
    : QWidget(parent), deleteAfterBurn_(new QCheckBox("Delete After Burn", this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Select the items to remove upon a successful operation:", this));
  const char* texts[] = {"Leave all result sets and candidates intact.", "Remove result sets only.",
                         "Remove candidates and result sets."};
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = new QRadioButton(texts[i], this);
    layout->addWidget(buttons_[i]);
  }
  // Candidates outrank result sets. With RemoveCandidates set, the third button is checked
  // whatever RemoveResultSet says, so the pair false/true still shows as button 2.
  buttons_[settings.GetRemoveCandidates()  ? 2
           : settings.GetRemoveResultSet() ? 1
                                           : 0]
      ->setChecked(true);
  deleteAfterBurn_->setChecked(settings.GetDeleteAfterBurn());
  layout->addWidget(deleteAfterBurn_);
  auto* notes = new QLabel(
      "1. When performing a Move operation, candidates and result sets are always removed.\n"
      "2. When \"Delete After Burn\" is enabled, candidates and result sets are always removed "
      "after a Burn operation.",
      this);
  notes->setWordWrap(true);
  layout->addWidget(notes);
  layout->addStretch(1);
}

void CPPAORemoval::Store(ActionSettings& settings) const {
  // Any button but the first removes result sets. Button 2 therefore stores true for both flags,
  // and button 1 stores result sets true and candidates false.
  settings.SetRemoveResultSet(!buttons_[0]->isChecked());
  settings.SetRemoveCandidates(buttons_[2]->isChecked());
  settings.SetDeleteAfterBurn(deleteAfterBurn_->isChecked());
}

}  // namespace ostrel
