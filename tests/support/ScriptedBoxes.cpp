#include "support/ScriptedBoxes.h"

namespace ostrel::test {

Answer ScriptedBoxes::Show(const std::string& title, const std::string& text, MessageIcon,
                           MessageButtons, Answer defaultAnswer) {
  shown.push_back(title + ": " + text);
  if (answers.empty()) return defaultAnswer;
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace ostrel::test
