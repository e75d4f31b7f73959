#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/MessageBoxes.h"

namespace ostrel::test {

// Message boxes that record "title: text" and answer from a queue, with
// the default answer once the queue is empty.
class ScriptedBoxes : public MessageBoxes {
 public:
  Answer Show(const std::string& title, const std::string& text, MessageIcon icon,
              MessageButtons buttons, Answer defaultAnswer) override;

  std::deque<Answer> answers;
  std::vector<std::string> shown;
};

}  // namespace ostrel::test
