/*
 * Ignores the file-size signal, then runs the command-line app on every argument after the program
 * name.
 */
#include "cli/CliApp.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv) {
  ostrel::FileSystem::IgnoreFileSizeSignal();
  return ostrel::CliApp::Run(std::vector<std::string>(argv + 1, argv + argc));
}
