/*
 * Runs the ostrel-cli command line. Run picks a command by the first argument, or prints that
 * command's own usage, which CommandUsage cuts out of kUsage. compute, copy, move and burn share
 * RunCompute, which works in several steps. It adds the paths as candidates, expands them and runs
 * one of three searches through ComputeCommands with a TerminalUi. It then prints the result sets
 * as text or opens a JSON document, and adds summaries of what was left out. copy, move and burn
 * then act on the result sets, print each set's status and close the JSON document. devices lists
 * recorders through libburn; measure prints each path's size, playing time and file and folder
 * counts.
 */
#include "cli/CliApp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "actions/ActionCommands.h"
#include "actions/ActionRemoval.h"
#include "app/CandidateCommands.h"
#include "burn/BurnCommands.h"
#include "burn/BurnDialogFlow.h"
#include "candidates/CandidateList.h"
#include "cli/CliArguments.h"
#include "cli/CliPresets.h"
#include "cli/JsonWriter.h"
#include "cli/TerminalActionUi.h"
#include "cli/TerminalBurnUi.h"
#include "cli/TerminalUi.h"
#include "common/Formatting.h"
#include "platform/FileSystem.h"
#include "platform/LibBurnLibrary.h"
#include "platform/Saturating.h"
#include "search/ComputeCommands.h"

namespace ostrel {

namespace {

constexpr const char* kUsage =
    "Usage: ostrel-cli compute [--mode data|audio] [--media SIZE|PRESET] [--audio-minutes M]\n"
    "                          [--pct MIN:MAX | --no-pct] [--time-limit SECONDS]\n"
    "                          [--all | --fewest] [--no-fs-overhead] [--require PATH]...\n"
    "                          [--group N=PATH]...\n"
    "                          [--expand fit|all] [--seed N] [--json] PATH...\n"
    "       ostrel-cli copy|move [every option of compute] --dest TEMPLATE [--counter N]\n"
    "                          [--retain none|full|relative] [--report FILE [--replace]]\n"
    "                          [--on-conflict skip|overwrite|rename|cancel] PATH...\n"
    "       ostrel-cli burn [every option of compute] [--retain none|full|relative]\n"
    "                          [--counter N] [--device DEV | --image TEMPLATE]\n"
    "                          [--speed KBS] [--simulate] [--no-verify]\n"
    "                          [--on-conflict skip|overwrite|rename|cancel]\n"
    "                          [--report FILE [--replace]] PATH...\n"
    "       ostrel-cli devices\n"
    "       ostrel-cli measure PATH...\n"
    "       ostrel-cli presets\n"
    "\n"
    "compute  finds the files and folders that fill the medium best: one result set,\n"
    "         or with --all one after another until every candidate is placed, or\n"
    "         with --fewest every candidate on the fewest discs (within the time\n"
    "         limit, else 10 s; the fewest possible, or how many at least).\n"
    "         What candidates take once written is counted (file-system blocks\n"
    "         and records of the burned image, CD sectors and the pregap), so that\n"
    "         every result set fits its disc; --no-fs-overhead counts raw sizes.\n"
    "         SIZE is bytes, or a number with K, M, G or T (powers of 1024; 700M,\n"
    "         700MB, 700MiB and 4.7G are read alike). PRESET is a short name (cd74,\n"
    "         cd80, dvd, dvd+r, dvd-ram, dvd-dl, bd25, bd50, bd100, bd128) or a preset\n"
    "         in Ostrel.cfg; it sets the playing time too unless --audio-minutes does.\n"
    "         Defaults: data mode, 734003200 bytes, 79.917 minutes, 99.99:100 %,\n"
    "         no time limit. Ctrl+C during a search keeps the best so far; a\n"
    "         second Ctrl+C cancels.\n"
    "copy     computes as compute does, then copies each result set into its own\n"
    "move     folder: TEMPLATE is a folder path whose run of # in its last folder\n"
    "         becomes the counter (--counter, 1 to 1000000000, default 1):\n"
    "         /media/out/Disc##.\n"
    "         --retain places each item below that folder by its full path (the\n"
    "         default), its path below the folder it was added from, or its name\n"
    "         alone. --report appends a report to FILE (--replace starts it anew).\n"
    "         A name clash is asked on a terminal, else answered by --on-conflict\n"
    "         (default cancel). Ctrl+C, SIGTERM and SIGHUP cancel the running copy;\n"
    "         nothing partial is left under a real name. Links are followed: the\n"
    "         medium gets what they lead to. What is left out (special files,\n"
    "         dangling links, links into /proc or the destination) and what fails\n"
    "         are named on standard error. Exit status 0 when every result set\n"
    "         succeeded.\n"
    "burn     computes as copy does, then burns each result set to a recorder\n"
    "         (--device: a name or address part, default the first found; Enter\n"
    "         between discs) or to image files (--image out/RS##.iso: the # run\n"
    "         becomes the counter; an audio result set writes .cue and .bin).\n"
    "         An image larger than its medium is refused. Each disc or image is\n"
    "         read back and compared with its sources unless --no-verify; an\n"
    "         existing image file is answered by --on-conflict (default cancel).\n"
    "         Exit status 0 when every result set was burned.\n"
    "devices  lists the recorders with their discs and speeds.\n"
    "measure  prints the size, playing time and contents of each path.\n"
    "presets  lists the short names and the presets of Ostrel.cfg.\n";

// Exit status 2 marks a command-line error; the full usage follows the message.
int Usage(const std::string& error) {
  std::fprintf(stderr, "ostrel-cli: %s\n\n%s", error.c_str(), kUsage);
  return 2;
}

// Candidates are known by absolute paths, whatever the command line gave.
std::string Absolute(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // A path that cannot be made absolute is kept as given. Otherwise lexically_normal drops . and
  // .. parts, so "a/./b/../c" under /home becomes /home/a/c.
  return error ? path : absolute.lexically_normal().string();
}

// Adds the paths in command-line order; one that does not exist is told
// and left out, as a drop leaves it out. Whether every path was added.
bool AddPaths(const ComputeRequest& request, CandidateList& list) {
  std::vector<std::string> refused;
  bool all = true;
  for (const CliPath& p : request.paths) {
    if (!FileSystem::LookUp(p.path).exists) {
      std::fprintf(stderr, "ostrel-cli: %s: no such file or folder\n", p.path.c_str());
      all = false;
      continue;
    }
    auto candidate = std::make_unique<Candidate>(Absolute(p.path));
    std::string fullPath = candidate->GetFullPath();
    // Checked before Add: the list accepts a duplicate, but a duplicate must not take this path's
    // required flag or group.
    bool listedAlready = list.FindByPath(fullPath) != nullptr;
    // A path the list refuses is collected for one warning after the loop. Unlike a missing path,
    // it leaves the result true.
    if (!list.Add(candidate)) {
      refused.push_back(p.path);
      continue;
    }
    if (listedAlready) continue;  // a duplicate: the listed one stays as it was
    // Found again by its full path, where the list now keeps it, so that its required flag and
    // group can be set.
    Candidate* added = list.FindByPath(fullPath);
    if (p.required) added->SetRequired(true);
    if (p.group != 0) added->SetGroup(p.group);
  }
  if (!refused.empty()) {
    std::fprintf(stderr, "Warning: %s", CandidateCommands::RefusedText(refused).c_str());
  }
  return all;
}

void Expand(const ComputeRequest& request, CandidateList& list) {
  if (!request.expand) return;
  const CalcSettings& s = request.settings;
  // "all" breaks every folder apart. Any other value splits by what the medium holds: the playing
  // time in audio mode, else the media size.
  if (*request.expand == "all") {
    list.ExpandAll();
  } else if (s.GetCalcType() == CalcType::Audio) {
    list.ExpandToFitLength(s.GetAudioSeconds());
  } else {
    list.ExpandToFitSize(static_cast<uint64_t>(s.GetMediaSize()));
  }
}

void PrintHuman(const ResultSetList& sets, const TerminalUi& ui) {
  for (int k = 0; k < sets.Count(); ++k) {
    const ResultSet& rs = *sets.GetAt(k);
    // Result sets store their calc type as an int, so the enum is cast to compare.
    const bool audio = rs.GetCalcType() == static_cast<int>(CalcType::Audio);
    std::printf("Result Set #%d\n", k + 1);
    for (ResultSetItem* item : rs.GetItems()) {
      std::string size = FormatByteSize(static_cast<int64_t>(item->GetSize()));
      // Audio sets get a tab and the playing time between the size and the path.
      std::string length =
          audio ? std::string("\t").append(FormatDuration(item->GetAudioLength())) : "";
      std::printf("  %s%s\t%s\n", size.c_str(), length.c_str(), item->GetFullPath().c_str());
    }
    std::printf("  %s\n\n", FormatResultSetSummary(rs).c_str());
  }
  // Here the search's messages follow the result sets on standard output; with --json they go to
  // standard error instead.
  for (const TerminalUi::Message& m : ui.GetMessages()) {
    std::printf("%s\n%s\n", m.caption.c_str(), m.text.c_str());
  }
}

// The compute document, left open for the copy and move commands' part.
// Compute Fewest keeps no statistics: its result sets carry the run's exit
// type, and the document says how many discs are needed.
void WriteJson(JsonWriter& json, const ResultSetList& sets, const std::vector<RSStats>& stats,
               const ComputeCommands& commands, const TerminalUi& ui) {
  const ExitType exitType = commands.GetLastExitType();
  // The document opens with the exclusions array, one object per row, then resultSets. The caller
  // closes the document through FinishJson.
  json.BeginObject().BeginArray("exclusions");
  for (const ExclusionRow& row : ui.GetExclusions()) {
    json.BeginObject().Field("candidate", row.candidate).Field("reason", row.reason).EndObject();
  }
  json.EndArray().BeginArray("resultSets");
  for (int k = 0; k < sets.Count(); ++k) {
    const ResultSet& rs = *sets.GetAt(k);
    // Set k uses stats[k] when stats is that long, and otherwise the run's exit type.
    json.BeginObject()
        .Field("exitType", static_cast<size_t>(k) < stats.size()
                               ? int64_t{stats[static_cast<size_t>(k)].exitType}
                               : int64_t{static_cast<int>(exitType)})
        .Field("calcType", int64_t{rs.GetCalcType()})
        .Field("iterationNum", rs.GetIterationNum())
        .Field("timeElapsed", rs.GetTimeElapsed())
        .Field("totalSize", rs.GetTotalSize())
        .Field("mediaSize", rs.GetMediaSize())
        .Field("totalAudioLength", rs.GetTotalAudioLength())
        .Field("mediaAudioLength", rs.GetMediaAudioLength())
        .Field("percentFilled", rs.GetPercentFilled())
        .BeginArray("items");
    for (ResultSetItem* item : rs.GetItems()) {
      json.BeginObject()
          .Field("path", item->GetFullPath())
          .Field("size", static_cast<int64_t>(item->GetSize()))
          .Field("audioLength", item->GetAudioLength())
          .Field("group", int64_t{item->GetGroup()})
          .EndObject();
    }
    json.EndArray().EndObject();
  }
  // The run's exit type is also written at the top level, after the sets.
  json.EndArray().Field("exitType", int64_t{static_cast<int>(exitType)});
  const FewestOutcome& fewest = commands.GetFewestOutcome();
  // The fewest object is written only when Compute Fewest produced a disc count above zero.
  if (fewest.discs > 0) {
    json.BeginObject("fewest")
        .Field("discs", int64_t{fewest.discs})
        .Field("lowerBound", int64_t{fewest.lowerBound})
        .Boolean("proven", fewest.proven)
        .EndObject();
  }
}

// The options dialog's warnings: these settings may search without end.
void Warn(const CalcSettings& s) {
  if (s.HasEqualPctsWithoutTimeLimit()) {
    std::fprintf(stderr, "Warning: %s\n", CalcSettings::kEqualPctsText);
  }
  if (s.HasNoLimit()) std::fprintf(stderr, "Warning: %s\n", CalcSettings::kNoLimitText);
}

struct Tally {
  int candidates = 0;
  int64_t bytes = 0;
  double seconds = 0.0;
};

// "3 candidates, 1,000 bytes (1000 bytes)", or their playing time.
std::string Describe(const Tally& t, bool audio) {
  std::string text =
      std::to_string(t.candidates) + (t.candidates == 1 ? " candidate, " : " candidates, ");
  if (audio) return text + FormatDuration(t.seconds);
  return text + FormatGroupedInteger(t.bytes) + " bytes (" + FormatByteSize(t.bytes) + ")";
}

// What the exclusion question listed, by reason, with the way out for what
// is too large: such candidates are easy to miss among the result sets.
std::string LeftOutSummary(const std::vector<ExclusionRow>& rows, const CalcSettings& s) {
  // The reasons come in this fixed order, and each sums its rows into one line. For example, two
  // TooLarge rows of 2 and 3 candidates give one line with 5.
  const std::pair<LeftOut, const char*> reasons[] = {
      {LeftOut::TooLarge, "larger than the medium"},
      {LeftOut::ModifiedBefore, "modified before the specified time"},
      {LeftOut::ArchiveFlag, "without the archive flag"}};
  std::string text;
  for (const auto& [why, reason] : reasons) {
    Tally t;
    for (const ExclusionRow& row : rows) {
      if (row.why != why) continue;
      t.candidates += row.candidates;
      // Bytes add with saturation, so many huge rows cannot overflow the total.
      t.bytes = Saturating::Add(t.bytes, row.bytes);
      t.seconds += row.seconds;
    }
    if (t.candidates > 0) {
      text +=
          "Left out: " + Describe(t, s.GetCalcType() == CalcType::Audio) + ", " + reason + ".\n";
    }
  }
  // The hint follows the reason lines whenever any row is too large.
  if (std::any_of(rows.begin(), rows.end(),
                  [](const ExclusionRow& r) { return r.why == LeftOut::TooLarge; })) {
    text +=
        "Hint: --expand fit splits folders larger than the medium into parts that fit; "
        "--expand all breaks every folder into its files.\n";
  }
  return text;
}

// After Compute All: candidates neither placed nor left out, because the run
// stopped early or none of them fits below the maximum percentage.
std::string NotPlacedSummary(const CandidateList& list, const std::vector<ExclusionRow>& rows,
                             const CalcSettings& s, ExitType last) {
  const bool audio = s.GetCalcType() == CalcType::Audio;
  Tally t;
  // Counts every candidate not marked used, then subtracts the exclusion rows, leaving those
  // neither placed nor left out. For example, 10 unused and 4 excluded give 6.
  for (Candidate* c : list.GetCandidates()) {
    if (c->IsUsed()) continue;
    ++t.candidates;
    t.bytes = Saturating::Add(t.bytes, static_cast<int64_t>(c->GetSize()));
    if (audio) t.seconds += c->GetAudioLength();
  }
  for (const ExclusionRow& row : rows) {
    t.candidates -= row.candidates;
    t.bytes -= row.bytes;
    t.seconds -= row.seconds;
  }
  // No line is written when nothing is left, or when the rows outnumber the unused candidates.
  if (t.candidates <= 0) return {};
  return "Not placed: " + Describe(t, audio) +
         (last == ExitType::StoppedEnd ? ": the run stopped before them.\n"
                                       : ": none of them fits below the maximum percentage.\n");
}

// One computation over the request's paths, its outcome printed (the JSON
// document left open in json); false when a path does not exist.
struct ComputeRun {
  CandidateList candidates;
  ResultSetList sets;
  // One RSStats per result set that recorded statistics; WriteJson falls back when a set has none.
  std::vector<RSStats> stats;
  // Filled by WriteJson only with --json, and left open so that copy, move and burn can add their
  // arrays.
  JsonWriter json;
  // A path of the command line did not exist: the exit status is 1 at best.
  bool pathMissing = false;
};

// False when no path could be added: there is nothing to compute.
bool RunCompute(const ComputeRequest& request, ComputeRun& run) {
  run.pathMissing = !AddPaths(request, run.candidates);
  // Stops only when the list is empty because paths were missing; a list left empty by refusals
  // alone still runs the search.
  if (run.candidates.Count() == 0 && run.pathMissing) return false;
  Expand(request, run.candidates);
  // The warnings go to standard error before the search starts.
  Warn(request.settings);
  CandidateOptions options;
  ComputeContext context{run.candidates, run.sets,    request.settings, options, 1,
                         run.stats,      request.seed};
  TerminalUi ui(request.json);
  ComputeCommands commands(context, ui);
  // --all takes precedence over --fewest when both are set; ComputeOne runs only when neither is
  // set.
  if (request.all) {
    commands.ComputeAll();
  } else if (request.fewest) {
    commands.ComputeFewest();
  } else {
    commands.ComputeOne();
  }
  if (request.json) {
    // With --json, standard output carries only the document, so the messages go to standard
    // error.
    WriteJson(run.json, run.sets, run.stats, commands, ui);
    for (const TerminalUi::Message& m : ui.GetMessages()) {
      std::fprintf(stderr, "%s\n%s\n", m.caption.c_str(), m.text.c_str());
    }
  } else {
    PrintHuman(run.sets, ui);
  }
  std::string leftOut = LeftOutSummary(ui.GetExclusions(), request.settings);
  // Only --all and --fewest runs add the not-placed count.
  if (request.all || request.fewest) {
    leftOut += NotPlacedSummary(run.candidates, ui.GetExclusions(), request.settings,
                                commands.GetLastExitType());
  }
  if (request.json) {
    // In JSON mode the summaries go to standard error; an empty summary writes nothing.
    std::fputs(leftOut.c_str(), stderr);
  } else if (!leftOut.empty()) {
    // The result sets end with a blank line, the messages do not.
    std::printf("%s%s", ui.GetMessages().empty() ? "" : "\n", leftOut.c_str());
  }
  return true;
}

void FinishJson(JsonWriter& json) {
  json.EndObject();
  // The whole document is printed once, after the caller has added its own arrays.
  std::printf("%s\n", json.Text().c_str());
}

}  // namespace

namespace {

const char* const kCommands[] = {"compute", "copy",    "move",   "burn",
                                 "devices", "measure", "presets"};

// Whether the command's arguments ask for its usage: --help or -h before
// any "--".
bool AsksForHelp(const std::vector<std::string>& args) {
  // The scan starts after the command name and stops at "--", so "measure -- -h" measures a path
  // named -h.
  for (size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
    if (args[i] == "--help" || args[i] == "-h") return true;
  }
  return false;
}

// The part of the usage about one command: its synopsis lines and its
// paragraph (copy and move share theirs).
std::string CommandUsage(const std::string& command) {
  const std::string name = command == "copy" || command == "move" ? "copy|move" : command;
  std::istringstream lines(kUsage);
  std::string synopsis;
  std::string text;
  bool inSynopsis = false;
  bool inText = false;
  for (std::string line; std::getline(lines, line);) {
    // A continuation line starts with a space and names no command. A synopsis runs on through its
    // continuation lines.
    const bool continued =
        !line.empty() && line[0] == ' ' && line.find("ostrel-cli ") == std::string::npos;
    if (line.find("ostrel-cli " + name + " ") != std::string::npos ||
        line.ends_with("ostrel-cli " + name)) {
      inSynopsis = true;
      // The line is cut from its "ostrel-cli" onward, so the first synopsis line and the padded
      // later ones both become "Usage: ostrel-cli ...".
      synopsis += "Usage: " + line.substr(line.find("ostrel-cli ")) + "\n";
    } else if (inSynopsis && continued) {
      synopsis += line + "\n";
    } else {
      inSynopsis = false;
    }
    // A paragraph starts on a line that begins with the command name and a space. For copy or
    // move, both opening lines are taken because the two commands share one paragraph.
    const bool starts =
        line.rfind(command + " ", 0) == 0 ||
        (name == "copy|move" && (line.rfind("copy ", 0) == 0 || line.rfind("move ", 0) == 0));
    // A paragraph continues only over continuation lines indented nine spaces, so a blank line or
    // the next command's paragraph ends it.
    if (starts || (inText && continued && line.rfind("         ", 0) == 0)) {
      inText = true;
      text += line + "\n";
    } else {
      inText = false;
    }
  }
  // For "devices" this gives "Usage: ostrel-cli devices", a blank line, then the line "devices
  // lists the recorders with their discs and speeds.".
  return synopsis + "\n" + text;
}

}  // namespace

int CliApp::Run(const std::vector<std::string>& args) {
  // known covers only the seven commands; --help given before any command prints the whole usage
  // further down.
  const bool known = !args.empty() && std::find(std::begin(kCommands), std::end(kCommands),
                                                args[0]) != std::end(kCommands);
  if (known && AsksForHelp(args)) {
    std::fputs(CommandUsage(args[0]).c_str(), stdout);
    return 0;
  }
  // Each command parses its own arguments, starting after the command name.
  if (!args.empty() && args[0] == "compute") return Compute(args);
  if (!args.empty() && (args[0] == "copy" || args[0] == "move"))
    return Act(args, args[0] == "move");
  if (!args.empty() && args[0] == "burn") return Burn(args);
  if (!args.empty() && args[0] == "devices") return Devices();
  if (!args.empty() && args[0] == "measure") return Measure(args);
  if (!args.empty() && args[0] == "presets") {
    std::fputs(CliPresets::Listing().c_str(), stdout);
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::printf("ostrel-cli %s\n", OSTREL_VERSION);
    return 0;
  }
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return Usage(args.empty() ? "no command given" : "unknown command " + args[0]);
}

int CliApp::Compute(const std::vector<std::string>& args) {
  std::string error;
  std::optional<ComputeRequest> request =
      CliArguments::ParseCompute({args.begin() + 1, args.end()}, error);
  if (!request) return Usage(error);
  ComputeRun run;
  // RunCompute fails only when no path could be added; the result is exit status 1 with no JSON
  // printed.
  if (!RunCompute(*request, run)) return 1;
  if (request->json) FinishJson(run.json);
  // Success needs at least one result set and every path present.
  return run.sets.Count() > 0 && !run.pathMissing ? 0 : 1;
}

int CliApp::Act(const std::vector<std::string>& args, bool move) {
  std::string error;
  std::optional<ActionRequest> request =
      CliArguments::ParseAction({args.begin() + 1, args.end()}, error);
  if (!request) return Usage(error);
  ComputeRun run;
  if (!RunCompute(request->compute, run)) return 1;
  TerminalActionUi ui(run.sets.Count(), request->onConflict);
  const bool anySet = run.sets.Count() > 0;
  if (anySet) {
    ActionCommands commands({run.candidates, run.sets, request->settings}, ui, ui);
    // Copy or Move runs only when a result set exists.
    move ? commands.Move() : commands.Copy();
  }
  for (const std::string& notice : ui.Notices()) std::fprintf(stderr, "%s\n", notice.c_str());
  // Nothing ran: a result set was selected, so the report could not be opened.
  if (anySet && ui.Outcomes().empty()) return 2;
  // allDone starts false when there are no result sets, so an empty computation exits with 1.
  bool allDone = anySet;
  // The actions array goes after the compute document's fields and before FinishJson closes the
  // object.
  if (request->compute.json) run.json.BeginArray("actions");
  for (size_t k = 0; k < ui.Outcomes().size(); ++k) {
    const TerminalActionUi::Outcome& o = ui.Outcomes()[k];
    const char* status = ActionRemoval::StatusText(o.status);
    // Any status other than Success makes the exit status 1.
    allDone = allDone && o.status == ResultSetStatus::Success;
    if (request->compute.json) {
      run.json.BeginObject();
      // A set with no destination is written as a JSON null.
      o.destination.empty() ? run.json.Null("destination")
                            : run.json.Field("destination", o.destination);
      run.json.Field("status", status).EndObject();
    } else {
      std::printf("Result Set #%zu: %s%s%s\n", k + 1, status, o.destination.empty() ? "" : "\t",
                  o.destination.c_str());
    }
  }
  if (request->compute.json) {
    run.json.EndArray();
    FinishJson(run.json);
  }
  return allDone && !run.pathMissing ? 0 : 1;
}

int CliApp::Burn(const std::vector<std::string>& args) {
  std::string error;
  std::optional<BurnRequest> request =
      CliArguments::ParseBurn({args.begin() + 1, args.end()}, error);
  if (!request) return Usage(error);
  LibBurnLibrary library;
  // The library is loaded only to learn whether it is installed before the search; BurnCommands
  // receives it unloaded.
  bool installed = library.Load();
  library.Unload();
  if (!installed) {
    std::fprintf(stderr, "%s\n%s\n", BurnCommands::kNotInstalledTitle,
                 BurnCommands::kNotInstalledText);
    return 1;
  }
  ComputeRun run;
  if (!RunCompute(request->compute, run)) return 1;
  TerminalActionUi ui(run.sets.Count(), std::nullopt);
  // The window collects a destination per burned set and any problem; both are read after the
  // burn.
  TerminalBurnUi window(*request);
  const bool anySet = run.sets.Count() > 0;
  if (anySet) {
    // Built and run in one expression; as in Act, ui serves as both action interfaces.
    BurnCommands({run.candidates, run.sets, request->settings}, library, ui, ui, window).Burn();
  }
  for (const std::string& notice : ui.Notices()) std::fprintf(stderr, "%s\n", notice.c_str());
  if (anySet && ui.Outcomes().empty()) return 2;
  // A problem the burn window reports is printed before the outcomes.
  if (!window.Problem().empty()) std::fprintf(stderr, "ostrel-cli: %s\n", window.Problem().c_str());
  bool allDone = anySet;
  if (request->compute.json) run.json.BeginArray("burns");
  for (size_t k = 0; k < ui.Outcomes().size(); ++k) {
    const char* status = ActionRemoval::StatusText(ui.Outcomes()[k].status);
    // There may be fewer destinations than outcomes; a set without one prints no destination and
    // is written as a JSON null.
    std::string where = k < window.Destinations().size() ? window.Destinations()[k] : "";
    allDone = allDone && ui.Outcomes()[k].status == ResultSetStatus::Success;
    if (request->compute.json) {
      run.json.BeginObject();
      where.empty() ? run.json.Null("destination") : run.json.Field("destination", where);
      run.json.Field("status", status).EndObject();
    } else {
      std::printf("Result Set #%zu: %s%s%s\n", k + 1, status, where.empty() ? "" : "\t",
                  where.c_str());
    }
  }
  if (request->compute.json) {
    run.json.EndArray();
    FinishJson(run.json);
  }
  return allDone && !run.pathMissing ? 0 : 1;
}

namespace {

// The library's callbacks while only devices are listed: the last message
// says why a disc cannot be used.
class ListingCallbacks : public BurnCallbacks {
 public:
  bool Idle() override { return false; }
  bool Progress(int) override { return false; }
  bool Aborted() override { return false; }
  void AddLogLine(const std::string& text) override {
    // Leading spaces are trimmed. A line of spaces only becomes empty, because find_first_not_of
    // gives npos and min caps it at the size.
    last = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  }
  void SetPhase(const std::string&) override {}
  int UserRequest(int, std::string&) override { return 0; }
  std::string last;
};

std::string DiscText(BurnLibrary& library, ListingCallbacks& callbacks) {
  // Cleared before each disc, so a message from an earlier device is not shown for this one.
  callbacks.last.clear();
  std::optional<uint32_t> media = library.DiscInfo();
  if (!media)
    return callbacks.last.empty() ? "no usable disc" : "no usable disc: " + callbacks.last;
  // A medium with the kNoSpeeds bit is reported as image files, not as a disc.
  if (*media & BurnLibrary::kNoSpeeds) return "image files, no speeds";
  char profile[32];
  // The profile is printed as four hex digits; profile 18, for example, shows as 0x0012.
  std::snprintf(profile, sizeof profile, "disc profile 0x%04x", *media);
  std::string text = profile;
  std::optional<SpeedList> speeds = library.Speeds(*media);
  if (!speeds || speeds->speeds.empty()) return text + ", speeds unknown";
  for (size_t i = 0; i < speeds->speeds.size(); ++i) {
    // The first speed is preceded by "; speeds " and each later one by ", ".
    text += i == 0 ? "; speeds " : ", ";
    text += BurnDialogFlow::SpeedText(speeds->speeds[i], speeds->baseSpeed);
  }
  return text;
}

}  // namespace

// Every recorder with its disc and the speeds it offers for it.
int CliApp::Devices() {
  LibBurnLibrary library;
  if (!library.Load()) {
    std::fprintf(stderr, "%s\n%s\n", BurnCommands::kNotInstalledTitle,
                 BurnCommands::kNotInstalledText);
    return 1;
  }
  ListingCallbacks callbacks;
  // Init returns 0 on success; any other value stops before the listing.
  if (library.Init(callbacks) != 0) {
    std::fprintf(stderr, "ostrel-cli: libburn could not be started\n");
    return 1;
  }
  // A failed device query lists nothing and still exits with 0.
  std::vector<std::string> names = library.Devices().value_or(std::vector<std::string>{});
  for (size_t i = 0; i < names.size(); ++i) {
    // CloseDevice is called after every device, even one that could not be opened.
    std::string disc = library.OpenDevice(i) ? DiscText(library, callbacks) : "cannot be opened";
    library.CloseDevice();
    std::printf("%s\t%s\n", names[i].c_str(), disc.c_str());
  }
  library.Done();
  return 0;
}

int CliApp::Measure(const std::vector<std::string>& args) {
  // measure has no options; "--" ends them, so that what follows is a
  // path whatever it looks like.
  std::vector<std::string> paths;
  bool options = true;
  // Starts at 1 to skip the command name.
  for (size_t i = 1; i < args.size(); ++i) {
    if (options && args[i] == "--") {
      options = false;
    } else if (options && args[i].size() > 1 && args[i][0] == '-') {
      return Usage("unknown option " + args[i]);
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.empty()) return Usage("no PATH given");
  int status = 0;
  for (const std::string& path : paths) {
    // Each path is measured on its own as a Candidate, without a list, so a duplicate path prints
    // twice.
    Candidate candidate(Absolute(path));
    if (!candidate.Exists()) {
      std::fprintf(stderr, "ostrel-cli: %s: no such file or folder\n", path.c_str());
      // A missing path sets status 1, but the remaining paths are still measured.
      status = 1;
      continue;
    }
    uint64_t size = candidate.GetSize();
    // One tab-separated line per path: the full path, the size both grouped and short, the playing
    // time, and the file and folder counts.
    std::printf("%s\t%s bytes (%s)\t%s\t%d files, %d folders\n", candidate.GetFullPath().c_str(),
                FormatGroupedInteger(static_cast<int64_t>(size)).c_str(),
                FormatByteSize(static_cast<int64_t>(size)).c_str(),
                FormatDuration(candidate.GetAudioLength()).c_str(),
                candidate.GetItem()->CountFiles(), candidate.GetItem()->CountFolders());
  }
  return status;
}

}  // namespace ostrel
