/*
 * Supplies OverwriteDialog with the title, the text pieces around the two paths and the question
 * for a file landing where another file is.
 */
#include "actions/ui/CDialogOverwriteFileFile.h"

namespace ostrel {

CDialogOverwriteFileFile::CDialogOverwriteFileFile(const ConflictQuestion& clash, QWidget* parent)
    : OverwriteDialog("Overwrite File?", "The new location of the file",
                      "coincides with the existing file",
                      "Do you wish to overwrite the existing file?", clash, parent) {}

}  // namespace ostrel
