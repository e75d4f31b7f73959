#pragma once

#include <string>

#include "actions/ActionWorker.h"
#include "platform/FileSystem.h"

namespace ostrel {

// Copies each item of a result set; the sources stay where they are. A
// folder is created (or merged into when it exists) and filled child by
// child; a file is written under a temporary name beside its target and
// renamed into place only when complete and only when nothing is there,
// so no kill or failure leaves a short file under a final name. Yes to a
// clash puts the complete copy in the place of what is there, so the old
// item stays whole until then.
class CopyWorker : public ActionWorker {
 public:
  using ActionWorker::ActionWorker;

 protected:
  bool PlaceFile(const Item& item) override;
  bool PlaceFolder(const Item& item) override;
  bool Replace(const Item& item) override;
  // The file's bytes in a new temporary file beside the target (not yet
  // flushed); a failure is reported with onError and recorded.
  bool CopyToTemp(const Item& item, ReportEvent onError, std::string& temp,
                  FileSystem::CopyResult& copy);

 private:
  // The folder's children copied into target, its attributes last.
  bool CopyContents(const Item& item, const std::string& target);
};

}  // namespace ostrel
