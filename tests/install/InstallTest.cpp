#include <gtest/gtest.h>

#include <regex>

#include "app/ManualLocation.h"
#include "platform/FileSystem.h"
#include "support/ActionRig.h"
#include "support/TempDir.h"

namespace ostrel {

namespace {

// The value of key in a desktop entry.
std::string EntryValue(const std::string& entry, const std::string& key) {
  std::smatch m;
  std::regex line("(^|\n)" + key + "=([^\n]*)");
  return std::regex_search(entry, m, line) ? m[2].str() : "";
}

bool IsFile(const std::string& path) { return FileSystem::LookUp(path).IsRegular(); }

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  quoted += text;
  quoted += "'";
  return quoted;
}

}  // namespace

// The build installed into a scratch prefix, as `make install PREFIX=...`
// does: everything lands where the desktop, man and the program look.
class InstallTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new test::TempDir;
    installed_ =
        test::RunCommand(std::string(OSTREL_CMAKE) + " --install " OSTREL_BUILD_DIR " --prefix " +
                         Quoted(prefix_->Path()) + " >/dev/null");
  }
  static void TearDownTestSuite() { delete prefix_; }
  void SetUp() override { ASSERT_TRUE(installed_); }
  static std::string At(const std::string& relative) { return *prefix_ / relative; }

  static inline test::TempDir* prefix_ = nullptr;
  static inline bool installed_ = false;
};

TEST_F(InstallTest, ProgramsRunFromThePrefix) {
  std::string out = At("version.txt");
  ASSERT_TRUE(test::RunCommand(Quoted(At("bin/ostrel")) + " --version > " + Quoted(out)));
  EXPECT_EQ(test::ReadText(out), "ostrel " OSTREL_VERSION "\n");
  ASSERT_TRUE(test::RunCommand(Quoted(At("bin/ostrel-cli")) + " --version > " + Quoted(out)));
  EXPECT_EQ(test::ReadText(out), "ostrel-cli " OSTREL_VERSION "\n");
}

// Help finds the installed manual, and every picture it shows is there.
TEST_F(InstallTest, ManualWhereHelpLooks) {
  std::string manual = ManualLocation::Find(At("bin"));
  ASSERT_EQ(manual, At("bin/../share/ostrel/Ostrel3.html"));
  std::string html = test::ReadText(manual);
  std::regex image("src=\"(images/[a-z-]+\\.png)\"");
  int pictures = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), image);
       it != std::sregex_iterator(); ++it, ++pictures) {
    std::string picture = (*it)[1].str();
    // The burn window's picture needs the burning libraries to be made.
    if (picture == "images/burn.png" && !IsFile(At("share/ostrel/" + picture))) continue;
    EXPECT_TRUE(IsFile(At("share/ostrel/" + picture))) << picture;
  }
  EXPECT_GT(pictures, 10);
}

// The desktop entry starts the installed program with the files given,
// and its icon is there in every size and scalable.
TEST_F(InstallTest, DesktopEntryAndIcons) {
  std::string entry = test::ReadText(At("share/applications/" OSTREL_APP_ID ".desktop"));
  EXPECT_EQ(EntryValue(entry, "Exec"), "ostrel %F");
  EXPECT_TRUE(IsFile(At("bin/ostrel")));
  std::string icon = EntryValue(entry, "Icon");
  EXPECT_EQ(icon, OSTREL_APP_ID);
  for (int size : {OSTREL_ICON_SIZES}) {
    std::string png = At("share/icons/hicolor/" + std::to_string(size) + "x" +
                         std::to_string(size) + "/apps/" + icon + ".png");
    ASSERT_TRUE(IsFile(png)) << png;
    // The width stands at bytes 16-19 of a PNG, big-endian.
    std::string head = test::ReadText(png).substr(0, 24);
    ASSERT_EQ(head.substr(1, 3), "PNG");
    int width = 0;
    for (int k = 16; k < 20; ++k) width = width * 256 + static_cast<unsigned char>(head[k]);
    EXPECT_EQ(width, size) << png;
  }
  EXPECT_TRUE(IsFile(At("share/icons/hicolor/scalable/apps/" + icon + ".svg")));
  EXPECT_TRUE(IsFile(At("share/metainfo/" OSTREL_APP_ID ".metainfo.xml")));
  EXPECT_TRUE(IsFile(At("share/man/man1/ostrel.1")));
  EXPECT_TRUE(IsFile(At("share/man/man1/ostrel-cli.1")));
  EXPECT_TRUE(IsFile(At("share/bash-completion/completions/ostrel-cli")));
}

// The installed desktop files pass the desktop's own validators.
TEST_F(InstallTest, ValidatorsAcceptTheDesktopFiles) {
  if (!test::HasTool("desktop-file-validate") || !test::HasTool("appstreamcli")) {
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
  }
  EXPECT_TRUE(test::RunCommand("desktop-file-validate " +
                               Quoted(At("share/applications/" OSTREL_APP_ID ".desktop"))));
  EXPECT_TRUE(test::RunCommand("appstreamcli validate --no-net " +
                               Quoted(At("share/metainfo/" OSTREL_APP_ID ".metainfo.xml")) +
                               " >/dev/null"));
}

// The man pages format without warnings.
TEST_F(InstallTest, ManPagesFormat) {
  if (!test::HasTool("man")) GTEST_SKIP() << "man is not installed";
  for (const char* page : {"ostrel.1", "ostrel-cli.1"}) {
    std::string errors = At(std::string(page) + ".err");
    EXPECT_TRUE(test::RunCommand("man --warnings -l " +
                                 Quoted(At(std::string("share/man/man1/") + page)) +
                                 " >/dev/null 2>" + Quoted(errors)));
    EXPECT_EQ(test::ReadText(errors), "") << page;
  }
}

}  // namespace ostrel
