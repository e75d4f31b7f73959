#include <gtest/gtest.h>

#include "app/ManualLocation.h"
#include "support/TempDir.h"

namespace ostrel {

// The manual beside the program wins (portable use); else the data folder
// of the installation or build tree; a folder of the manual's name is none.
TEST(ManualLocationTest, BesideTheProgramThenTheDataFolder) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::string expected;
  };
  const Case cases[] = {
      {{}, {}, ""},
      {{}, {"share/ostrel/Ostrel3.html"}, ""},
      {{"share/Ostrel3.html", "share/doc/ostrel/Ostrel3.html"}, {}, ""},
      {{"share/ostrel/Ostrel3.html"}, {}, "/../share/ostrel/Ostrel3.html"},
      {{"share/ostrel/Ostrel3.html", "bin/Ostrel3.html"}, {}, "/Ostrel3.html"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    std::string bin = dir.MakeFolder("bin");
    for (const std::string& f : c.files) dir.WriteFile(f, "<html>");
    for (const std::string& f : c.folders) dir.MakeFolder(f);
    EXPECT_EQ(ManualLocation::Find(bin), c.expected.empty() ? "" : bin + c.expected) << c.expected;
  }
}

}  // namespace ostrel
