#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/Ostrel3App.h"
#include "app/ui/CMainFrame.h"
#include "config/ConfigLocation.h"
#include "mainwindow/ChildView.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv) {
  // Answered before any window system is needed.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("ostrel %s\n", OSTREL_VERSION);
    return 0;
  }
  ostrel::FileSystem::IgnoreFileSizeSignal();
  QApplication qt(argc, argv);
  // Ties the window to its desktop entry (its name and icon on Wayland).
  QGuiApplication::setDesktopFileName(OSTREL_APP_ID);
  ostrel::Ostrel3App app(ostrel::ConfigLocation::Resolve());
  ostrel::CMainFrame frame(app);
  frame.ShowAtPlacement();
  frame.View().TellStartProblems();
  frame.AddFromCommandLine(qt.arguments().mid(1));
  return qt.exec();
}
