/*
 * Supplies OverwriteDialog with the title, the text pieces around the two paths and the question
 * for a file landing where a folder is.
 */
#include "actions/ui/CDialogOverwriteFileDir.h"

namespace ostrel {

CDialogOverwriteFileDir::CDialogOverwriteFileDir(const ConflictQuestion& clash, QWidget* parent)
    : OverwriteDialog("Overwrite Directory?", "The new location of the file",
                      "coincides with the existing directory",
                      "Do you wish to overwrite the existing directory?", clash, parent) {}

}  // namespace ostrel
