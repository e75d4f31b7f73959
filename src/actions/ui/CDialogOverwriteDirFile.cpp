/*
 * Supplies OverwriteDialog with the title, the text pieces around the two paths and the question
 * for a folder landing where a file is.
 */
#include "actions/ui/CDialogOverwriteDirFile.h"

namespace ostrel {

CDialogOverwriteDirFile::CDialogOverwriteDirFile(const ConflictQuestion& clash, QWidget* parent)
    : OverwriteDialog("Overwrite File?", "The new location of the directory ",
                      "coincides with the existing file",
                      "Do you wish to overwrite the existing file?", clash, parent) {}

}  // namespace ostrel
