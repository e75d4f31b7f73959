/*
 * Destination page of the action options: the path template with a folder picker, the counter's
 * starting value and the path retain type. The constructor fills the fields from ActionSettings.
 * Leave checks them, warns and focuses the first bad field and returns false. Store writes the
 * fields back without checking, so a counter text that is not a number is stored as 0 by toInt.
 */
#include "actions/ui/CPPAODestination.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "actions/DestinationTemplate.h"
#include "actions/ui/DirDialog.h"

namespace ostrel {

namespace {

QLabel* Help(const char* text, QWidget* parent) {
  // The help texts are written with CRLF breaks; they are shown with plain newlines.
  auto* label = new QLabel(QString(text).replace("\r\n", "\n"), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

CPPAODestination::CPPAODestination(const ActionSettings& settings, MessageBoxes& messages,
                                   QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      path_(new QLineEdit(QFile::decodeName(settings.GetDestPath().c_str()), this)),
      counter_(new QLineEdit(QString::number(settings.GetDestCounter()), this)),
      retain_(new QComboBox(this)) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(Help("Enter the destination path where result sets will be moved/copied.\r\n"
                       "Use # signs in the path to denote where the counter value (below)\r\n"
                       "should be placed, e.g. /media/stick/ResultSet##",
                       this),
                  0, 0, 1, 2);
  grid->addWidget(path_, 1, 0);
  auto* browse = new QPushButton("Browse...", this);
  grid->addWidget(browse, 1, 1);
  connect(browse, &QPushButton::clicked, this, &CPPAODestination::Browse);
  grid->addWidget(Help("Enter the starting value to be used for the destination counter when\r\n"
                       "performing an action on a result set.",
                       this),
                  2, 0, 1, 2);
  auto* counterRow = new QHBoxLayout;
  counterRow->addWidget(new QLabel("Destination Counter:", this));
  // The validator, owned by the field, limits typing to digits in range but lets intermediate
  // input through, so Leave checks again.
  counter_->setValidator(new QIntValidator(0, 1000000000, counter_));
  counterRow->addWidget(counter_);
  grid->addLayout(counterRow, 3, 0, 1, 2);
  grid->addWidget(Help("None: The file or directory in the result set will be created as it\r\n"
                       "appears in the candidate list.\r\n\r\n"
                       "Full: The full path to the file or directory in the result set will be\r\n"
                       "recreated in the destination path.\r\n\r\n"
                       "Relative: The relative path to the file or directory in the result set "
                       "will\r\nbe created.",
                       this),
                  4, 0, 1, 2);
  auto* retainRow = new QHBoxLayout;
  retainRow->addWidget(new QLabel("Path Retain Type:", this));
  retain_->addItems({"None", "Full", "Relative"});
  PathRetainType type = settings.GetPathRetainType();
  // Combo order is None, Full, Relative; any other stored type shows as None.
  retain_->setCurrentIndex(type == PathRetainType::Full       ? 1
                           : type == PathRetainType::Relative ? 2
                                                              : 0);
  retainRow->addWidget(retain_);
  grid->addLayout(retainRow, 5, 0, 1, 2);
}

void CPPAODestination::Browse() {
  // The picker starts from the trimmed typed path.
  DirDialog picker("Select the Destination Path", path_->text().trimmed(), messages_, this);
  if (picker.exec() == QDialog::Accepted) path_->setText(picker.Folder());
}

bool CPPAODestination::Leave() {
  // The trimmed text is written back, so Store saves the same path that was checked.
  path_->setText(path_->text().trimmed());
  std::string path = QFile::encodeName(path_->text()).toStdString();
  // An empty path is accepted without a template check.
  if (!path.empty() && !DestinationTemplate::IsValidDestinationTemplate(path)) {
    messages_.Show("Invalid Destination Path",
                   "Please enter a valid destination path. Please note:\r\n\r\n"
                   "- Any # signs should be in the lowermost directory in the path structure.\r\n"
                   "- Any # signs should be continuous, with no gaps.",
                   MessageIcon::Warning, MessageButtons::Ok, Answer::Ok);
    path_->setFocus();
    return false;
  }
  bool number = false;
  int counter = counter_->text().toInt(&number);
  // The range starts at 1, so 0, which the validator lets through, is refused here.
  if (!number || counter < 1 || counter > 1000000000) {
    messages_.Show("Action Options", "Please enter an integer between 1 and 1000000000.",
                   MessageIcon::Warning, MessageButtons::Ok, Answer::Ok);
    counter_->setFocus();
    return false;
  }
  return true;
}

void CPPAODestination::Store(ActionSettings& settings) const {
  settings.SetDestPath(QFile::encodeName(path_->text()).toStdString());
  settings.SetDestCounter(counter_->text().toInt());
  int index = retain_->currentIndex();
  // Index back to the stored type, in the combo's None, Full, Relative order; an index of -1
  // counts as None.
  settings.SetPathRetainType(index == 1 ? 10 : index == 2 ? 20 : 0);
}

}  // namespace ostrel
