/*
 * Runs the built ostrel-cli binary (OSTREL_CLI) as a child process and checks its standard output,
 * standard error and exit status for compute, copy, move, burn, devices, measure and presets.
 * RunCli spawns it with both outputs on pipes, can send a signal once given text shows on standard
 * error, and adds --no-fs-overhead to computing commands while rawByDefault is true. WithoutTimes
 * blanks elapsed times before exact comparisons. The Cli fixture points OSTREL_CONFIG at a fresh
 * Ostrel.cfg for each test, CliInterrupt adds forty sizes that cannot fill the medium exactly, and
 * CliAction builds two result sets of 1000 bytes. Tests that burn skip when devices fails.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "candidates/Candidate.h"
#include "config/AppConfig.h"
#include "platform/FileSystem.h"
#include "platform/Utf16Text.h"
#include "search/CandidateGroup.h"
#include "search/DiscOverhead.h"
#include "support/TempDir.h"

// Passed to posix_spawn so the child inherits this process's environment, including OSTREL_CONFIG
// and the other variables the tests set.
extern char** environ;

namespace ostrel {
namespace {

// status stays -1 when the pipes or the spawn fail; otherwise it is the exit code, or 128 plus the
// signal number for a child ended by a signal.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Whether RunCli measures in raw bytes unless told otherwise.
bool rawByDefault = true;

// Runs ostrel-cli with the arguments; when interruptOn is not empty, sends
// the signal (SIGINT) once standard error has shown that text, and again
// for each further count. Standard input is /dev/null unless input names
// another file (a terminal, say).
Result RunCli(const std::vector<std::string>& args, const std::string& interruptOn = "",
              int interrupts = 1, const std::string& folder = "",
              const std::string& input = "/dev/null", int signal = SIGINT) {
  int outPipe[2];
  int errPipe[2];
  // A failed pipe returns a Result with status -1 without running anything.
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output and error become the pipes' write ends; the read ends are closed
  // in the child, so only the parent reads them.
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  // Opened read-write as descriptor 0; the default /dev/null gives end of file to any read, so no
  // question can be answered.
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDWR, 0);
  // posix_spawn_file_actions_addchdir_np is a glibc extension; the child starts in folder, so
  // relative paths are resolved there.
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> all = {OSTREL_CLI};
  all.insert(all.end(), args.begin(), args.end());
  // The media here are a few hundred bytes, which no file fits once its
  // file-system blocks are counted: they are measured in raw bytes unless
  // a test asks otherwise.
  const std::vector<std::string> computing = {"compute", "copy", "move", "burn"};
  auto said = [&](const char* option) {
    return std::find(args.begin(), args.end(), option) != args.end();
  };
  // The option is inserted at index 2, after the program path and the command, so compute a b
  // becomes cli compute --no-fs-overhead a b. It is left out for other commands and when the test
  // names either overhead option or --help.
  if (rawByDefault && !args.empty() &&
      std::find(computing.begin(), computing.end(), args[0]) != computing.end() &&
      !said("--fs-overhead") && !said("--no-fs-overhead") && !said("--help")) {
    all.insert(all.begin() + 2, "--no-fs-overhead");
  }
  std::vector<char*> argv;
  // argv points into the strings of all, which must stay alive and unchanged until posix_spawn
  // returns.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawn(&pid, OSTREL_CLI, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write ends; otherwise read would never see end of file, and the loop
  // would wait out the 60-second poll timeout.
  close(outPipe[1]);
  close(errPipe[1]);
  Result result;
  if (rc != 0) return result;
  // Both pipes are read together, so a child that fills one pipe is not blocked while the other is
  // waited on. The loop ends when both reach end of file, or when poll times out after 60 s or
  // fails.
  struct pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  while (open > 0 && poll(fds, 2, 60000) > 0) {
    for (int k = 0; k < 2; ++k) {
      // POLLHUP counts as readable, so the final read returns 0 and that descriptor is closed and
      // set to -1.
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[k].fd);
        fds[k].fd = -1;
        --open;
        continue;
      }
      (k == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
      // The text is sought in everything read from standard error so far, so text split across
      // reads is still found. All remaining signals are sent at once, which zeroes the count, so
      // later reads send none.
      if (k == 1 && interrupts > 0 && !interruptOn.empty() &&
          result.err.find(interruptOn) != std::string::npos) {
        for (; interrupts > 0; --interrupts) kill(pid, signal);
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // For example, a child ended by SIGINT gives 128 + 2 = 130.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// Elapsed times depend on the machine; they are blanked before comparing.
std::string WithoutTimes(const std::string& text) {
  // timeElapsed in JSON, Elapsed Time in the summary, and the per-set elapsed seconds each become
  // T.
  std::string out =
      std::regex_replace(text, std::regex("\"timeElapsed\":[0-9.e+-]+"), "\"timeElapsed\":T");
  out = std::regex_replace(out, std::regex("Elapsed Time: [0-9.]+ seconds"), "Elapsed Time: T");
  return std::regex_replace(out, std::regex("; [0-9.]+s elapsed"), "; Ts elapsed");
}

// Each test has its own Ostrel.cfg, which the command line only reads.
class Cli : public ::testing::Test {
 protected:
  // This sets OSTREL_CONFIG for the whole test process; every child started afterwards inherits it
  // through environ.
  void SetUp() override { setenv("OSTREL_CONFIG", (dir / "Ostrel.cfg").c_str(), 1); }
  // A sparse file: only its size matters to these tests, not its bytes.
  std::string Sized(const std::string& name, uint64_t size) { return dir.MakeSparse(name, size); }
  test::TempDir dir;
};

// The "mediaSize" of the first result set, or -1.
int64_t MediaSizeOf(const Result& r) {
  std::smatch m;
  // Only the first match is read, so with several result sets it is the first set's size.
  if (!std::regex_search(r.out, m, std::regex("\"mediaSize\":([0-9]+)"))) return -1;
  return std::stoll(m[1]);
}

TEST_F(Cli, FillsOneMediumAndReportsTheOutcome) {
  std::vector<std::string> args = {"compute", "--media", "1000", "--pct", "99:100"};
  // 300, 700, 200 and 500 on 1000 bytes with a 99% floor: only 700 + 300 fills the medium, and the
  // larger is listed first.
  for (int size : {300, 700, 200, 500}) args.push_back(Sized(std::to_string(size), size));
  Result r = RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(WithoutTimes(r.out),
            "Result Set #1\n"
            "  700 bytes\t" +
                dir / "700" +
                "\n"
                "  300 bytes\t" +
                dir / "300" +
                "\n"
                "  2 items; 1000 of 1000; Combo #3; Ts elapsed\n\n"
                "Optimal Combination Found\n"
                "Optimal combination found!\n\nCombination #: 3\nElapsed Time: T\n\n"
                "Percentage Filled: 100%\nBytes Filled: 1000 of 1000\n");
}

TEST_F(Cli, JsonListsEveryResultSetOfComputeAll) {
  std::string a = Sized("a", 600);
  std::string b = Sized("b", 600);
  std::string big = Sized("big", 5000);
  std::string grouped = Sized("g", 100);
  // 1K is 1024 bytes. big (5000) is excluded as too large. The first set is b plus the grouped
  // 100, 700 / 1024 = 68.359375%; a alone gives 600 / 1024 = 58.59375%.
  Result r = RunCli({"compute", "--media", "1K", "--no-pct", "--all", "--json", a, "--group",
                     "3=" + grouped, b, big});
  // Of the two equal sizes, b (from the second half of the merge) is tried
  // first, so the first medium holds b and the group.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      WithoutTimes(r.out),
      "{\"exclusions\":[{\"candidate\":\"" + big +
          "\",\"reason\":\"Too Large (5000 bytes)\"}],"
          "\"resultSets\":["
          "{\"exitType\":6,\"calcType\":0,\"iterationNum\":17,\"timeElapsed\":T,"
          "\"totalSize\":700,\"mediaSize\":1024,\"totalAudioLength\":0,\"mediaAudioLength\":0,"
          "\"percentFilled\":68.359375,\"items\":["
          "{\"path\":\"" +
          b +
          "\",\"size\":600,\"audioLength\":0,\"group\":0},"
          "{\"path\":\"" +
          grouped +
          "\",\"size\":100,\"audioLength\":0,\"group\":3}]},"
          "{\"exitType\":3,\"calcType\":0,\"iterationNum\":0,\"timeElapsed\":T,"
          "\"totalSize\":600,\"mediaSize\":1024,\"totalAudioLength\":0,\"mediaAudioLength\":0,"
          "\"percentFilled\":58.59375,\"items\":["
          "{\"path\":\"" +
          a +
          "\",\"size\":600,\"audioLength\":0,\"group\":0}]}],"
          "\"exitType\":3}\n");
}

// Every candidate on the fewest discs: the document says how many and that
// the count is proven; the result sets carry the run's exit type.
TEST_F(Cli, FewestPlacesEverythingOnTheFewestDiscs) {
  std::vector<std::string> args = {"compute", "--media", "1000", "--fewest", "--json"};
  int k = 0;
  // 3000 bytes on 1000-byte discs need at least 3, and 500 + 500, 400 + 300 + 300 and 400 + 300 +
  // 300 reach that count.
  for (int size : {500, 500, 400, 400, 300, 300, 300, 300}) {
    args.push_back(Sized("f" + std::to_string(k++), static_cast<uint64_t>(size)));
  }
  Result r = RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"exitType\":6,\"fewest\":{\"discs\":3,\"lowerBound\":3,\"proven\":true}}"),
            std::string::npos)
      << r.out;
  // The exclusions, the result sets and the items of three.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '['), 5) << r.out;
  EXPECT_NE(r.err.find("Fewest possible: 3 discs"), std::string::npos) << r.err;
  // Two 500-byte files fit one disc: a single result set and the singular disc.
  r = RunCli({"compute", "--media", "1000", "--fewest", dir / "f0", dir / "f1"});
  EXPECT_NE(r.out.find("Result Set #1\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Result Set #2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Fewest Discs\nFewest possible: 1 disc\n"), std::string::npos) << r.out;
}

// --fs-overhead counts what the files take once written: two files of 600
// bytes that fit one medium by their bytes need a disc each.
TEST_F(Cli, FsOverheadCountsWhatIsWritten) {
  const std::string a = Sized("a", 600);
  const std::string b = Sized("b", 600);
  Candidate candidate(a);
  CandidateGroup group(false, 0);
  group.AddMember(&candidate);
  // The medium is the allowance plus 1.5 times one file's size once written, so two written files,
  // twice that size, cannot share it, while the raw run puts both in one set.
  const std::string media =
      std::to_string(DiscOverhead::kAllowanceBytes + group.GetTotalDiscSize() * 3 / 2);
  Result r = RunCli({"compute", "--media", media, "--no-pct", "--all", a, b});
  EXPECT_NE(r.out.find("Result Set #1"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Result Set #2"), std::string::npos) << r.out;
  r = RunCli({"compute", "--media", media, "--no-pct", "--all", "--fs-overhead", a, b});
  EXPECT_NE(r.out.find("Result Set #2"), std::string::npos) << r.out;
}

TEST_F(Cli, RefusedPathsAreListedAndTheRestComputed) {
  std::string folder = dir.MakeFolder("music");
  std::string inside = dir.MakeSparse("music/a", 10);
  // music/a lies inside music, which is given first, so it is refused and named in the warning
  // while music is computed.
  Result r = RunCli({"compute", "--media", "100", folder, inside});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("Warning: The following file(s)/folder(s) could not be added:\n\n" + inside +
                       "\n\nPlease note that any new candidates added must not be\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("All Candidates Fit"), std::string::npos);
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
  std::string file = Sized("f", 1);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"compute", "--media", "12Q", file},
       "--media: cannot read \"12Q\"; give bytes (734003200), a number with K, M, G or T"},
      {{"compute", "--media", "0", file}, "--media: cannot read \"0\""},
      {{"compute", "--media", "MB", file}, "--media: cannot read \"MB\""},
      {{"compute", "--pct", "99", file}, "--pct must be MIN:MAX"},
      {{"compute", "--pct", "100:50", file},
       "Maximum Percentage should be greater than Minimum Percentage."},
      {{"compute", "--pct", "-1:100", file}, "--pct must be MIN:MAX"},
      {{"compute", "--pct", "50:0", file}, "--pct must be MIN:MAX"},
      {{"compute", "--mode", "video", file}, "--mode must be data or audio"},
      {{"compute", "--group", "-1=" + file}, "--group must be N=PATH"},
      {{"compute", "--frobnicate", file}, "unknown option --frobnicate"},
      {{"compute"}, "no PATH given"},
      {{"compute", "--time-limit"}, "--time-limit needs a value"},
      {{"compute", "--all", "--fewest", file}, "--all and --fewest exclude each other"},
      {{"bogus"}, "unknown command bogus"},
  };
  // Every usage error exits with 2 and names the problem on standard error; only a fragment of
  // each message is matched.
  for (const Case& c : cases) {
    Result r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// Command-line habits: each command's own usage with --help, "--" before
// paths that look like options, a missing path told while the others are
// computed, and a damaged Ostrel.cfg told once.
TEST_F(Cli, CommandLineHabits) {
  for (const char* command : {"compute", "copy", "move", "burn", "devices", "measure", "presets"}) {
    Result help = RunCli({command, "--help"});
    EXPECT_EQ(help.status, 0) << command << help.err;
    const std::string name =
        std::string(command) == "copy" || std::string(command) == "move" ? "copy|move" : command;
    EXPECT_EQ(help.out.rfind("Usage: ostrel-cli " + name, 0), 0u) << help.out;
    // In the devices help, ostrel-cli devices starts at offset 7, right after the seven characters
    // of Usage: , and no other command's help contains it.
    EXPECT_EQ(help.out.find("ostrel-cli devices"), name == "devices" ? 7u : std::string::npos)
        << command;
  }
  const std::string odd = dir.WriteFile("-odd", "12345");
  // Run in dir so the relative -odd is found; -- ends option parsing, and the output names the
  // absolute path.
  Result dashed = RunCli({"measure", "--", "-odd"}, "", 1, dir.Path());
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_NE(dashed.out.find(odd + "\t5 bytes"), std::string::npos) << dashed.out;
  Result unknown = RunCli({"measure", "-odd"}, "", 1, dir.Path());
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown option -odd"), std::string::npos) << unknown.err;

  const std::string file = Sized("f", 10);
  // A missing path sets exit status 1 while the other path is still computed; with no other path
  // the status is still 1.
  Result missing = RunCli({"compute", "--media", "100", dir / "gone", file});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(dir / "gone: no such file or folder"), std::string::npos);
  EXPECT_NE(missing.out.find("All Candidates Fit"), std::string::npos) << missing.out;
  EXPECT_EQ(RunCli({"compute", "--media", "100", dir / "gone"}).status, 1);

  // A config that cannot be parsed; both runs below read it.
  const std::string config = dir.WriteFile("bad.cfg", "<Config><<<");
  setenv("OSTREL_CONFIG", config.c_str(), 1);
  Result damaged = RunCli({"compute", "--media", "Nothing", file});
  Result listing = RunCli({"presets"});
  unsetenv("OSTREL_CONFIG");
  const std::string told = config + " could not be read; the built-in presets are used.";
  EXPECT_NE(damaged.err.find(told), std::string::npos) << damaged.err;
  // The warning appears exactly once in the presets output: its first and last occurrences are at
  // the same place.
  EXPECT_EQ(listing.err.find(told), listing.err.rfind(told)) << listing.err;
  EXPECT_NE(listing.err.find(told), std::string::npos) << listing.err;
}

// The bash completion offers the commands, each command's options, the
// media by short name, option values and paths.
TEST_F(Cli, BashCompletion) {
  if (!test::HasTool("bash")) GTEST_SKIP() << "bash is not installed";
  const std::string folder = dir.MakeFolder("albums");
  // bin is the folder holding OSTREL_CLI, which the script puts first on PATH.
  const std::string bin = std::string(OSTREL_CLI).substr(0, std::string(OSTREL_CLI).rfind('/'));
  // t sets COMP_WORDS to its arguments and COMP_CWORD to the index of the last word, calls
  // _ostrel_cli, and prints COMPREPLY on one line, giving one line of output per call.
  std::string script = "source '" OSTREL_COMPLETION "'\nPATH='" + bin +
                       "':$PATH\n"
                       "t() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(( $# - 1 )); COMPREPLY=(); "
                       "_ostrel_cli; echo \"${COMPREPLY[*]}\"; }\n"
                       "t ostrel-cli co\nt ostrel-cli compute --no-f\nt ostrel-cli burn --no-v\n"
                       "t ostrel-cli compute --media bd\nt ostrel-cli move --on-conflict re\n"
                       "t ostrel-cli measure '" +
                       dir / "alb" + "'\n";
  const std::string file = dir.WriteFile("complete.sh", script);
  FILE* pipe = popen(("bash '" + file + "' 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  // co gives compute copy, --no-f gives --no-fs-overhead, --no-v after burn gives --no-verify, bd
  // gives the four BD presets, re after --on-conflict gives rename, and a path prefix gives the
  // albums folder.
  EXPECT_EQ(out, "compute copy\n--no-fs-overhead\n--no-verify\nbd25 bd50 bd100 bd128\nrename\n" +
                     folder + "\n");
}

// What people type for a medium, and presets by their short names or by
// their names in Ostrel.cfg.
TEST_F(Cli, MediaSizesAsPeopleTypeThem) {
  {
    // The AppConfig lives only in this block, so it is gone before any run reads Ostrel.cfg.
    AppConfig config(dir / "Ostrel.cfg");
    config.AddPreset(SizePreset("My Disc", 123456789, 20, 12.0));
  }
  const std::string file = Sized("f", 1);
  // K, M, G and T are powers of 1024, and a trailing B or iB is accepted. For example, 700M = 700
  // × 1048576 = 734003200, and 4.7G = 4.7 × 2^30 = 5046586572.8, cut to 5046586572. Presets match
  // by short name, or by their Ostrel.cfg name in any case.
  const std::pair<const char*, int64_t> cases[] = {
      {"700M", 734003200},       {"700MB", 734003200},   {"700mib", 734003200},
      {"4.7G", 5046586572},      {"4.7GB", 5046586572},  {"1T", 1099511627776},
      {"734003200B", 734003200}, {"1.5K", 1536},         {"cd74", 681574400},
      {"cd80", 734003200},       {"dvd", 4700000000},    {"dvd+r", 4700372992},
      {"DVD-RAM", 4700307456},   {"dvd-dl", 8543666176}, {"bd25", 25025314816},
      {"bd50", 50050629632},     {"My Disc", 123456789}, {"my disc", 123456789},
  };
  for (const auto& [text, bytes] : cases) {
    Result r = RunCli({"compute", "--json", "--media", text, file});
    EXPECT_EQ(r.status, 0) << text << r.err;
    EXPECT_EQ(MediaSizeOf(r), bytes) << text;
  }
  Result minutes = RunCli({"compute", "--json", "--mode", "audio", "--media", "cd74", file});
  EXPECT_NE(minutes.out.find("\"mediaAudioLength\":4433.4"), std::string::npos) << minutes.out;
  // --audio-minutes 10 replaces the preset's length: 10 × 60 = 600 seconds.
  Result given = RunCli(
      {"compute", "--json", "--mode", "audio", "--audio-minutes", "10", "--media", "cd74", file});
  EXPECT_NE(given.out.find("\"mediaAudioLength\":600"), std::string::npos) << given.out;

  Result listing = RunCli({"presets"});
  EXPECT_EQ(listing.status, 0);
  // A preset name with a space is listed in quotes.
  for (const char* line : {"  cd80", "  bd50", "  \"My Disc\""}) {
    EXPECT_NE(listing.out.find(line), std::string::npos) << line << "\n" << listing.out;
  }
}

TEST_F(Cli, RelativePathsBecomeAbsolute) {
  const std::string file = dir.MakeSparse("rel/a", 10);
  for (const char* given : {"rel/a", "./rel/../rel/a"}) {
    // The child starts in dir, so the relative paths given resolve under it.
    Result r = RunCli({"compute", "--json", given}, "", 0, dir.Path());
    EXPECT_NE(r.out.find("\"path\":\"" + file + "\""), std::string::npos) << given << r.out;
  }
  Result measured = RunCli({"measure", "rel"}, "", 0, dir.Path());
  // measure prints the absolute path first, then a tab.
  EXPECT_EQ(measured.out.rfind(dir / "rel" + "\t", 0), 0u) << measured.out;
}

TEST_F(Cli, SearchesWithoutEndAreWarnedOf) {
  const std::string file = Sized("f", 1);
  // With no percentages and no time limit the search may not end on its own, and equal minimum and
  // maximum percentages also warn; a time limit silences both.
  Result none = RunCli({"compute", "--no-pct", file});
  EXPECT_NE(none.err.find("Warning: \"Use Percentages\" and \"Use Time Limit\" are both "
                          "disabled.\n\nThis means that calculations will run until manually "
                          "halted.\n"),
            std::string::npos)
      << none.err;
  Result equal = RunCli({"compute", "--pct", "100:100", file});
  EXPECT_NE(equal.err.find("Warning: The Minimum and Maximum percentages are equal.\n\n"),
            std::string::npos)
      << equal.err;
  Result limited = RunCli({"compute", "--pct", "100:100", "--time-limit", "5", file});
  EXPECT_EQ(limited.err.find("Warning:"), std::string::npos) << limited.err;
}

// Candidates that no medium can take are easy to miss: after the result
// sets the command line counts them, with the way out.
TEST_F(Cli, WhatIsLeftOutIsCounted) {
  std::vector<std::string> args = {"compute", "--media", "dvd"};
  // Ten files of 6442450944 bytes (6 GiB), none fitting a 4700000000-byte DVD: 10 × 6442450944 =
  // 64424509440 bytes, shown as 60.0gb.
  for (int i = 0; i < 10; ++i)
    args.push_back(dir.MakeSparse("big" + std::to_string(i) + "/f", 6442450944));
  Result r = RunCli(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\nLeft out: 10 candidates, 64,424,509,440 bytes (60.0gb), larger than "
                       "the medium.\nHint: --expand fit splits folders larger than the medium "
                       "into parts that fit; --expand all breaks every folder into its files.\n"),
            std::string::npos)
      << r.out;

  // The maximum is 50% of 1000, so 500 bytes. xl (1200) is larger than the medium. m (600) and l
  // (700) fit the medium but not under 500, so their 1300 bytes are not placed; only s is.
  Result partly = RunCli({"compute", "--all", "--media", "1000", "--pct", "10:50", Sized("s", 100),
                          Sized("m", 600), Sized("l", 700), Sized("xl", 1200)});
  EXPECT_EQ(partly.status, 0) << partly.err;
  EXPECT_NE(partly.out.find("Left out: 1 candidate, 1200 bytes (1.17kb), larger than the medium."),
            std::string::npos)
      << partly.out;
  EXPECT_NE(partly.out.find("Not placed: 2 candidates, 1300 bytes (1.27kb): none of them fits "
                            "below the maximum percentage.\n"),
            std::string::npos)
      << partly.out;
}

TEST_F(Cli, NothingKeptExitsWithOne) {
  // The only candidate is larger than the medium, leaving nothing to compute: exit 1.
  Result r = RunCli({"compute", "--media", "10", Sized("big", 100)});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("No Valid Candidates Remaining"), std::string::npos);
}

TEST_F(Cli, RequiredCandidatesAreAlwaysPlaced) {
  std::string small = Sized("small", 100);
  std::string fits = Sized("fits", 900);
  // --require takes the next path only: small is required, so 100 + 900 = 1000 is chosen over any
  // set holding the 950.
  Result r = RunCli({"compute", "--media", "1000", "--no-pct", "--json", "--require", small, fits,
                     Sized("other", 950)});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"path\":\"" + small + "\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"totalSize\":1000"), std::string::npos) << r.out;
}

TEST_F(Cli, ARepeatedPathKeepsItsFirstFlags) {
  std::string a = Sized("a", 600);
  std::string b = Sized("b", 500);
  // a is given plain first and with --require second; b is given with group 2, then 3. The first
  // flags stand: b stays in group 2, and a's 600 alone makes the first set.
  Result r = RunCli({"compute", "--all", "--media", "1000", "--no-pct", "--json", a, "--require", a,
                     "--group", "2=" + b, "--group", "3=" + b});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"path\":\"" + b + "\",\"size\":500,\"audioLength\":0,\"group\":2}"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"totalSize\":600,"), std::string::npos) << "a alone fills the first disc";
}

// Forty groups that cannot fill the medium exactly: the search runs until
// it is interrupted.
class CliInterrupt : public Cli {
 protected:
  // Every size is even, 2 × (1000 + 37i) for i from 0 to 39, while the medium is 40001 bytes, so
  // no sum fills it exactly and a search without percentages does not stop on its own.
  std::vector<std::string> Hard(std::vector<std::string> args) {
    for (int i = 0; i < 40; ++i) {
      args.push_back(Sized(std::string("g") + std::to_string(i), 2 * (1000 + i * 37)));
    }
    return args;
  }
};

TEST_F(CliInterrupt, FirstCtrlCKeepsTheBestSoFar) {
  // SIGINT is sent once Searching; appears on standard error.
  Result r = RunCli(Hard({"compute", "--media", "40001", "--no-pct"}), "Searching;");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Cancelled; Using best combination so far."), std::string::npos) << r.out;
}

TEST_F(CliInterrupt, FirstCtrlCEndsComputeAllWithTheBest) {
  Result r =
      RunCli(Hard({"compute", "--all", "--json", "--media", "40001", "--no-pct"}), "Searching;");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"exitType\":8"), std::string::npos) << r.out;
}

// Two result sets that fill 1000 bytes exactly, from files below src/.
class CliAction : public Cli {
 protected:
  std::vector<std::string> Args(const std::string& command, std::vector<std::string> extra) {
    std::vector<std::string> args = {command, "--media", "1000", "--all", "--retain", "none"};
    args.insert(args.end(), extra.begin(), extra.end());
    // 600 + 400 and 700 + 300 each fill 1000, giving two result sets; each file is its size in
    // repeats of its own letter.
    for (auto [name, size] : {std::pair{"a", 600}, {"b", 400}, {"c", 700}, {"d", 300}}) {
      args.push_back(dir.WriteFile(std::string("src/") + name, std::string(size, *name)));
    }
    return args;
  }
  std::string Content(const std::string& relative) {
    std::ifstream in(dir / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(CliAction, CopiesAndMovesEveryResultSet) {
  // The run of # becomes the set number padded to that many digits: RS## gives RS01 and RS02.
  Result copy = RunCli(Args("copy", {"--dest", dir / "out/RS##"}));
  EXPECT_EQ(copy.status, 0) << copy.err;
  EXPECT_NE(copy.out.find("Result Set #1: Success\t" + dir / "out/RS01/\n"), std::string::npos)
      << copy.out;
  EXPECT_NE(copy.out.find("Result Set #2: Success\t" + dir / "out/RS02/\n"), std::string::npos);
  // A file absent from an output reads as empty, so the sizes add up to the source's size only
  // when the file landed in exactly one of the two.
  for (const char* name : {"a", "b", "c", "d"}) {
    EXPECT_EQ(Content(std::string("src/") + name).size(),
              Content("out/RS01/" + std::string(name)).size() +
                  Content("out/RS02/" + std::string(name)).size());
  }
  // --counter 5 numbers the sets from 5: Disc5 and Disc6.
  Result move = RunCli(Args("move", {"--dest", dir / "moved/Disc#", "--counter", "5", "--json"}));
  EXPECT_EQ(move.status, 0) << move.err;
  EXPECT_NE(move.out.find("\"actions\":[{\"destination\":\"" + dir / "moved/Disc5/" +
                          "\",\"status\":\"Success\"},{\"destination\":\"" + dir / "moved/Disc6/" +
                          "\",\"status\":\"Success\"}]}"),
            std::string::npos)
      << move.out;
  // Moving removes every source file.
  for (const char* name : {"a", "b", "c", "d"}) {
    EXPECT_FALSE(FileSystem::LookUp(dir / (std::string("src/") + name)).exists);
  }
}

// Every --on-conflict answer; without one, and with nobody to ask, the
// clash cancels: that result set is Aborted, the next Not Attempted.
TEST_F(CliAction, ClashesAreAnsweredByOnConflict) {
  struct Case {
    std::vector<std::string> option;
    int status;
    const char* kept;     // what out/RS01/a holds afterwards
    const char* renamed;  // what out/RS01/a (2) holds, "" when missing
    const char* outcome;
  } cases[] = {
      {{"--on-conflict", "skip"}, 0, "old", "", "Result Set #1: Success"},
      {{"--on-conflict", "overwrite"}, 0, "new", "", "Result Set #1: Success"},
      {{"--on-conflict", "rename"}, 0, "old", "new", "Result Set #1: Success"},
      {{"--on-conflict", "cancel"}, 1, "old", "", "Result Set #1: Aborted"},
      {{}, 1, "old", "", "Result Set #2: Not Attempted"},
  };
  for (const Case& c : cases) {
    // Each case gets its own TempDir, so one answer's output cannot change the next case.
    test::TempDir own;
    std::string a = own.WriteFile("src/a", std::string(600, 'n'));
    std::string b = own.WriteFile("src/b", std::string(400, 'b'));
    std::string e = own.WriteFile("src/e", std::string(900, 'e'));
    own.WriteFile("out/RS01/a", "old");
    // e (900) cannot share a disc with a (600), so a + b = 1000 make the first set, and its a
    // clashes with the old out/RS01/a.
    std::vector<std::string> args = {"copy",  "--media",  "1000", "--pct",  "50:100",
                                     "--all", "--retain", "none", "--dest", own / "out/RS##"};
    args.insert(args.end(), c.option.begin(), c.option.end());
    // Required candidates go on the first disc, so the clash is in the first.
    args.insert(args.end(), {e, "--require", a, b});
    Result r = RunCli(args);
    SCOPED_TRACE(c.outcome);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.outcome), std::string::npos) << r.out;
    std::ifstream in(own / "out/RS01/a");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // kept tells only new from old: new means the 600 'n' bytes of src/a.
    EXPECT_EQ(kept, std::string(c.kept) == "new" ? std::string(600, 'n') : "old");
    EXPECT_EQ(FileSystem::LookUp(own / "out/RS01/a (2)").exists, *c.renamed != '\0');
  }
}

// Ctrl+C, SIGTERM and SIGHUP cancel the run: sent while the overwrite
// question waits on a terminal, the run ends cancelled and the item at the
// target keeps its bytes.
TEST_F(CliAction, TerminationSignalsCancelTheRun) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    // A pseudo-terminal master; its slave, named by ptsname, becomes the child's standard input,
    // so the question has a terminal to wait on. O_NOCTTY keeps this process from taking it as its
    // controlling terminal.
    int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    test::TempDir own;
    own.WriteFile("out/RS01/a", "old");
    // The signal is sent once Cancel: shows on standard error, while the question waits for an
    // answer.
    Result r = RunCli({"copy", "--media", "1000", "--retain", "none", "--dest", own / "out/RS##",
                       own.WriteFile("src/a", "new")},
                      "Cancel: ", 1, "", ptsname(terminal), signal);
    close(terminal);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("Result Set #1: Aborted"), std::string::npos) << r.out;
    std::ifstream in(own / "out/RS01/a");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  }
}

// What fails is named with the system's reason, and what is left out is
// told, on standard error.
TEST_F(CliAction, FailuresAndLeftOutItemsAreNamed) {
  dir.WriteFile("blocked", "a file where a folder should be");
  // blocked is a file, so creating blocked/RS01 fails with the system's Not a directory text.
  Result r = RunCli(Args("copy", {"--dest", dir / "blocked/RS##"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(dir / "blocked/RS01: Not a directory"), std::string::npos) << r.err;

  dir.WriteFile("tree/f", "f");
  dir.MakeFifo("tree/pipe");
  // The FIFO in tree is skipped with a message on standard error; the copy still succeeds.
  r = RunCli(
      {"copy", "--media", "1000", "--retain", "none", "--dest", dir / "copied", dir / "tree"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("ostrel-cli: skipped " + dir / "tree/pipe" +
                       ": a special file (FIFO, socket or device)\n"),
            std::string::npos)
      << r.err;
}

TEST_F(CliAction, ReportIsWrittenAndReplaced) {
  dir.WriteFile("report.txt", "old bytes");
  Result r = RunCli(
      Args("copy", {"--dest", dir / "out/RS##", "--report", dir / "report.txt", "--replace"}));
  EXPECT_EQ(r.status, 0) << r.err;
  // The report is UTF-16 with CRLF line ends; --replace lets it take the place of the old bytes.
  std::string text = Utf16Text::Decode(Content("report.txt"));
  EXPECT_EQ(
      text.rfind("Copying result set #1 to " + dir / "out/RS01/\r\nSize: 1000 of 1000 (100%)", 0),
      0u)
      << text;
  EXPECT_NE(text.find("Copying result set #2 to "), std::string::npos);
}

TEST_F(CliAction, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"copy", "x"}, "--dest is needed"},
      {{"copy", "--dest", "/a#b/c", "x"}, "--dest: not a valid destination"},
      {{"move", "--dest", "/o", "--retain", "some", "x"},
       "--retain must be none, full or relative"},
      {{"copy", "--dest", "/o", "--counter", "-1", "x"}, "--counter must be a whole number"},
      {{"copy", "--dest", "/o", "--counter", "0", "x"}, "from 1 to 1000000000"},
      {{"copy", "--dest", "/o", "--counter", "1000000001", "x"}, "from 1 to 1000000000"},
      {{"copy", "--dest", "/o", "--on-conflict", "ask", "x"}, "--on-conflict must be"},
  };
  for (const Case& c : cases) {
    Result r = RunCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // A report in a folder that does not exist is a usage error, caught before anything is copied:
  // out is never made.
  Result r = RunCli(Args("copy", {"--dest", dir / "out", "--report", dir / "missing/r.txt"}));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Specify Valid Report Filename"), std::string::npos) << r.err;
  EXPECT_FALSE(FileSystem::LookUp(dir / "out").exists);
}

// Burning to image files: each result set its own image named by the
// counter; an image too large for its medium is refused and leaves nothing.
TEST_F(CliAction, BurnsResultSetsToImageFiles) {
  if (RunCli({"devices"}).status != 0) GTEST_SKIP() << "libburn and libisofs are not installed";
  // Two sets of about 600 KiB on a 1 MiB medium: room for the file system.
  std::vector<std::string> args = {"burn",      "--media", "1M",      "--pct",
                                   "1:100",     "--all",   "--image", dir / "img/RS##.iso",
                                   "--counter", "4"};
  // 600 << 10 = 614400 bytes each; two would be 1228800, over 1M = 1048576, so each file gets its
  // own set, numbered from 4: RS04 to RS06.
  for (const char* name : {"a", "b", "c"}) {
    args.push_back(dir.WriteFile(std::string("src/") + name, std::string(600 << 10, *name)));
  }
  Result r = RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Result Set #1: Success\t" + dir / "img/RS04.iso\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Result Set #2: Success\t" + dir / "img/RS05.iso\n"), std::string::npos);
  EXPECT_NE(r.out.find("Result Set #3: Success\t" + dir / "img/RS06.iso\n"), std::string::npos);
  // An image is larger than the 614400 bytes of the one file it holds.
  EXPECT_GT(FileSystem::LookUp(dir / "img/RS05.iso").size, 600u << 10);
  EXPECT_NE(r.err.find("Burn Success!"), std::string::npos);

  // RunCli adds --no-fs-overhead, so 90 bytes are chosen for the 100-byte medium; the image comes
  // out larger, is refused, and nothing is written.
  Result small = RunCli({"burn", "--media", "100", "--no-pct", "--time-limit", "1", "--image",
                         dir / "small/RS#.iso", dir.WriteFile("one", std::string(90, 'o'))});
  EXPECT_EQ(small.status, 1);
  EXPECT_NE(small.err.find("is larger than the medium's 100 bytes; nothing was written. Leave out "
                           "--no-fs-overhead to compute result sets that fit once written."),
            std::string::npos)
      << small.err;
  EXPECT_FALSE(FileSystem::LookUp(dir / "small").exists);
}

// The default path: Compute All counting what the files take once written,
// then every result set burned to an image and verified; each image fits
// its medium.
TEST_F(CliAction, EverySetOfComputeAllBurnsAndVerifies) {
  if (RunCli({"devices"}).status != 0) GTEST_SKIP() << "libburn and libisofs are not installed";
  std::vector<std::string> args = {"burn",          "--all",   "--media",           "4M",
                                   "--fs-overhead", "--image", dir / "img/RS##.iso"};
  double size = 5000;
  // Forty sparse sizes, each 17% above the last from 5000, up to about 5000 × 1.17^39, roughly 2.3
  // million bytes, each under the 4 MiB medium.
  for (int i = 0; i < 40; ++i, size *= 1.17) {
    args.push_back(dir.MakeSparse("src/f" + std::to_string(i), static_cast<uint64_t>(size)));
  }
  Result r = RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  size_t sets = 0;
  // Result sets are counted by their Success lines, and exactly as many verifications must
  // succeed.
  for (size_t at = r.out.find(": Success\t"); at != std::string::npos;
       at = r.out.find(": Success\t", at + 1)) {
    ++sets;
  }
  EXPECT_GT(sets, 3u) << r.out;
  size_t verified = 0;
  for (size_t at = r.err.find("Verifying... [Success]"); at != std::string::npos;
       at = r.err.find("Verifying... [Success]", at + 1)) {
    ++verified;
  }
  EXPECT_EQ(verified, sets) << r.err;
  for (size_t k = 1; k <= sets; ++k) {
    char name[32];
    // %02zu matches the two-digit names that RS## produces.
    std::snprintf(name, sizeof name, "img/RS%02zu.iso", k);
    EXPECT_LE(FileSystem::LookUp(dir / name).size, 4u << 20) << name;
  }
  // --no-verify leaves verification out entirely.
  Result unverified = RunCli({"burn", "--media", "4M", "--no-verify", "--image",
                              dir / "plain/RS#.iso", dir.WriteFile("one", "1")});
  EXPECT_EQ(unverified.status, 0) << unverified.err;
  EXPECT_EQ(unverified.err.find("Verifying"), std::string::npos);
}

// An image file that exists is a clash that --on-conflict answers: by
// default nothing more is burned and the file stays.
TEST_F(CliAction, AnExistingImageIsAClash) {
  if (RunCli({"devices"}).status != 0) GTEST_SKIP() << "libburn and libisofs are not installed";
  struct Case {
    std::vector<std::string> answer;
    int status;
    bool replaced;
    const char* other;
  } cases[] = {
      {{}, 1, false, ""},
      {{"--on-conflict", "cancel"}, 1, false, ""},
      {{"--on-conflict", "skip"}, 1, false, ""},
      {{"--on-conflict", "overwrite"}, 0, true, ""},
      {{"--on-conflict", "rename"}, 0, false, "RS01 (2).iso"},
  };
  // One 5-byte source makes one set, whose image name RS01.iso each case has already taken with
  // old.
  const std::string source = dir.WriteFile("src/a", "alpha");
  for (const Case& c : cases) {
    test::TempDir own;
    const std::string image = own.WriteFile("RS01.iso", "old");
    std::vector<std::string> args = {"burn", "--media", "1M", "--image", own / "RS##.iso"};
    args.insert(args.end(), c.answer.begin(), c.answer.end());
    args.push_back(source);
    Result r = RunCli(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    std::ifstream in(image);
    // Only overwrite replaces the old bytes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}) == "old", !c.replaced) << r.err;
    if (*c.other) {
      // The renamed file holds a full image, well over 30000 bytes.
      EXPECT_GT(FileSystem::LookUp(own / c.other).size, 30000u) << r.out;
    }
    if (c.status != 0) {
      EXPECT_NE(r.err.find(image + " exists"), std::string::npos) << r.err;
    }
  }
}

// SIGTERM and SIGHUP abort a burn as Ctrl+C does: no image is left.
TEST_F(CliAction, TerminationSignalsAbortABurn) {
  if (RunCli({"devices"}).status != 0) GTEST_SKIP() << "libburn and libisofs are not installed";
  // A 1000000000-byte sparse source gives the burn enough work to be running when the signal
  // arrives, once Opening libburn appears.
  const std::string big = dir.MakeSparse("src/big", 1'000'000'000);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    test::TempDir own;
    Result r = RunCli({"burn", "--media", "2G", "--image", own / "RS##.iso", big},
                      "Opening libburn", 1, "", "/dev/null", signal);
    EXPECT_EQ(r.status, 1) << r.err;
    std::vector<std::string> names;
    FileSystem::ListNames(own.Path(), names);
    EXPECT_TRUE(names.empty()) << names.front();
  }
}

// A computation counts what the files take once written unless told not
// to: 600 bytes take a whole block and more.
TEST_F(Cli, OverheadIsCountedByDefault) {
  const std::string file = dir.WriteFile("f", std::string(600, 'f'));
  // With rawByDefault off, RunCli adds nothing, so the program's default of counting overhead
  // applies until the flag is set back.
  rawByDefault = false;
  Result counted = RunCli({"compute", "--media", "1M", "--no-pct", file});
  Result raw = RunCli({"compute", "--media", "1000", "--no-pct", "--no-fs-overhead", file});
  // Counted once written, 600 bytes no longer fit 1000, and the file is too large.
  Result tight = RunCli({"compute", "--media", "1000", "--no-pct", file});
  rawByDefault = true;
  EXPECT_EQ(counted.status, 0) << counted.err;
  EXPECT_NE(counted.out.find("1 items; 600 of 1,048,576 ("), std::string::npos) << counted.out;
  EXPECT_NE(counted.out.find(" once written)"), std::string::npos) << counted.out;
  EXPECT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(raw.out.find("once written"), std::string::npos) << raw.out;
  EXPECT_NE(tight.out.find("Too Large (600 bytes)"), std::string::npos) << tight.out;
}

// A stand-in recorder (libburn's stdio: drive found as a recorder): the
// devices list says why a disc cannot be used, and an audio result set is
// written to a recorder one track per file, in name order.
TEST_F(CliAction, ARecorderTakesAudioDiscsAndTellsAnUnusableOne) {
  if (RunCli({"devices"}).status != 0) GTEST_SKIP() << "libburn and libisofs are not installed";
  // OSTREL_BURN_LIBDIR points the program at the library in OSTREL_STANDIN_DIR. The written disc
  // ends up in the file named by OSTREL_STANDIN_DISC, and OSTREL_STANDIN_MEDIA picks the medium it
  // reports.
  setenv("OSTREL_BURN_LIBDIR", OSTREL_STANDIN_DIR, 1);
  setenv("OSTREL_STANDIN_DISC", (dir / "disc").c_str(), 1);
  setenv("OSTREL_STANDIN_MEDIA", "appendable", 1);
  Result open = RunCli({"devices"});
  setenv("OSTREL_STANDIN_MEDIA", "cd", 1);
  Result cd = RunCli({"devices"});
  auto wav = [&](const std::string& name, char fill) {
    // A 44-byte PCM header with two channels of 16 bits at 44100 Hz, 176400 bytes per second and
    // block align 4, then one second of data filled with the letter.
    const uint32_t bytes = 44100 * 4;
    auto le = [](uint32_t v, int n) {
      std::string b;
      for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
      return b;
    };
    dir.WriteFile("album/" + name, "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
                                       le(2, 2) + le(44100, 4) + le(176400, 4) + le(4, 2) +
                                       le(16, 2) + "data" + le(bytes, 4) +
                                       std::string(bytes, fill));
  };
  // The files are written in reverse order, so the disc shows name order rather than creation
  // order.
  wav("02 b.wav", 'b');
  wav("01 a.wav", 'a');
  Result audio =
      RunCli({"burn", "--mode", "audio", "--media", "cd80", "--device", "Stand-in", dir / "album"});
  unsetenv("OSTREL_BURN_LIBDIR");
  unsetenv("OSTREL_STANDIN_DISC");
  unsetenv("OSTREL_STANDIN_MEDIA");
  EXPECT_NE(open.out.find("Ostrel Stand-in (test)\tno usable disc: The disc already holds data in "
                          "an open session."),
            std::string::npos)
      << open.out;
  EXPECT_NE(cd.out.find("Ostrel Stand-in (test)\tdisc profile 0x0009; speeds [4x] 704 KB/s"),
            std::string::npos)
      << cd.out;
  EXPECT_EQ(audio.status, 0) << audio.err;
  EXPECT_NE(audio.out.find("Result Set #1: Success\tOstrel Stand-in (test)"), std::string::npos)
      << audio.out;
  std::ifstream in(dir / "disc", std::ios::binary);
  std::string written(std::istreambuf_iterator<char>(in), {});
  // Each one-second file takes 300 sectors of 2352 bytes: 'a' starts the first track and 'b'
  // starts the second at 300 × 2352.
  ASSERT_EQ(written.size(), 2u * 300 * 2352);
  EXPECT_EQ(written[0], 'a');
  EXPECT_EQ(written[300 * 2352], 'b');
}

TEST_F(Cli, Version) {
  Result r = RunCli({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("ostrel-cli ") + OSTREL_VERSION + "\n");
}

TEST_F(CliAction, BurnUsageAndDevices) {
  // Each of these is a usage error with exit 2: --device with --image, a speed that is not a
  // number, # in two separate runs, and --dest on burn.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"burn", "--device", "x", "--image", "/o/a.iso", "p"},
        {"burn", "--speed", "fast", "p"},
        {"burn", "--image", "/o/a#b#.iso", "p"},
        {"burn", "--dest", "/o", "p"}}) {
    EXPECT_EQ(RunCli(args).status, 2);
  }
  test::TempDir empty;
  // An empty folder as the library folder means no library is found, so devices and burn both fail
  // with 1.
  setenv("OSTREL_BURN_LIBDIR", empty.Path().c_str(), 1);
  Result missing = RunCli({"devices"});
  Result burn = RunCli(Args("burn", {"--image", dir / "x.iso"}));
  unsetenv("OSTREL_BURN_LIBDIR");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Burning Library Not Installed!"), std::string::npos);
  EXPECT_EQ(burn.status, 1);
  EXPECT_NE(burn.err.find("sudo apt install libburn4 libisofs6"), std::string::npos);
  Result devices = RunCli({"devices"});
  // Only when a library is found does the list start with the image recorder.
  if (devices.status == 0) {
    EXPECT_EQ(devices.out.rfind("Image Recorder\timage files", 0), 0u);
  }
}

}  // namespace
}  // namespace ostrel
