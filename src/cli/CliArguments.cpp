/*
 * Turns ostrel-cli arguments into requests. ParseCompute fills a ComputeRequest: calculation
 * settings, the paths and the output choices. ParseAction, for copy and move, takes its own
 * options through SplitOptions and hands every other argument to ParseCompute. ParseBurn takes the
 * burn options the same way, then puts a placeholder --dest in front of the rest and reuses
 * ParseAction for the counter, retain, report and conflict options. Each parser stops at the first
 * problem, writes a message to error and returns nullopt; the paths given to --dest, --report and
 * --image are made absolute where the filesystem can resolve them.
 */
#include "cli/CliArguments.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>

#include "actions/DestinationTemplate.h"
#include "cli/CliPresets.h"

namespace ostrel {

namespace {

// The whole text must be a finite number: trailing characters, an empty text, "inf" and "nan" all
// give nullopt, and from_chars takes no leading '+' or spaces.
std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Base 10, all characters consumed; a value out of Int's range gives nullopt, and so does a '-'
// when Int is unsigned.
template <typename Int>
std::optional<Int> ParseInteger(const std::string& text) {
  Int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Must list the same options as takesValue in ParseCompute. SplitOptions uses it to keep each such
// option next to its value, so a value like "--replace" in "--require --replace" stays a path and
// is not taken as an action option.
bool IsComputeOptionWithValue(const std::string& arg) {
  return arg == "--mode" || arg == "--media" || arg == "--audio-minutes" || arg == "--pct" ||
         arg == "--time-limit" || arg == "--require" || arg == "--group" || arg == "--expand" ||
         arg == "--seed";
}

// lexically_normal folds "." and ".." without touching the disk, so "/work/out/../disc" becomes
// "/work/disc"; when absolute() fails, the text is returned as given.
std::string Absolute(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

const char* const CliArguments::kMediaForms =
    "give bytes (734003200), a number with K, M, G or T, powers of 1024 (700M, 700MB, 700MiB, "
    "4.7G), or a preset: cd74, cd80, dvd, dvd+r, dvd-ram, dvd-dl, bd25, bd50 or a preset name "
    "of Ostrel.cfg (ostrel-cli presets lists them)";

// A number with an optional unit: B, or K, M, G, T with B or iB after it or
// alone, in either case; the units are powers of 1024.
std::optional<int64_t> CliArguments::ParseSize(const std::string& text) {
  // The unit is everything from the first character that is not a digit or a dot; for "4.7G" that
  // is "g", and for "700MiB" it is "mib".
  size_t unitStart = text.find_first_not_of("0123456789.");
  std::string unit = unitStart == std::string::npos ? "" : text.substr(unitStart);
  for (char& c : unit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only "", "b", and a letter alone or followed by "b" or "ib" match, so "kb" and "kib" both give
  // 10 while "bb" or "x" leave shift at -1.
  int shift = -1;
  const std::pair<const char*, int> units[] = {{"", 0},   {"b", 0},  {"k", 10},
                                               {"m", 20}, {"g", 30}, {"t", 40}};
  for (const auto& [letter, power] : units) {
    if (unit == letter ||
        (power > 0 && (unit == std::string(letter) + "b" || unit == std::string(letter) + "ib"))) {
      shift = power;
    }
  }
  // unitStart 0 means no leading digits, as in "dvd" or "cd74"; nullopt here lets ParseCompute try
  // the text as a preset name.
  if (shift < 0 || unitStart == 0) return std::nullopt;
  std::optional<double> number = ParseNumber(text.substr(0, unitStart));
  if (!number) return std::nullopt;
  // ldexp multiplies by 2^shift: 700M is 700 * 1048576 = 734003200, and 4.7G is 5046586572.8,
  // which the cast below cuts to 5046586572.
  double bytes = std::ldexp(*number, shift);
  // Zero and sizes under one byte are refused, and so is anything from 2^63 upward, which int64_t
  // cannot hold.
  if (bytes < 1.0 || bytes >= 9223372036854775808.0) return std::nullopt;
  return static_cast<int64_t>(bytes);
}

std::optional<ComputeRequest> CliArguments::ParseCompute(const std::vector<std::string>& args,
                                                         std::string& error) {
  ComputeRequest request;
  CalcSettings& s = request.settings;
  // As in a new profile: result sets fit their discs once written.
  s.SetCountFsOverhead(true);
  // The preset's playing time is held back and applied only after the loop, so "--audio-minutes"
  // wins whether it comes before or after "--media".
  std::optional<double> presetMinutes;
  bool minutesGiven = false;
  auto fail = [&](const std::string& message) {
    error = message;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Advances i past the value so that the loop does not read the value again as an argument.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    const bool takesValue = arg == "--mode" || arg == "--media" || arg == "--audio-minutes" ||
                            arg == "--pct" || arg == "--time-limit" || arg == "--require" ||
                            arg == "--group" || arg == "--expand" || arg == "--seed";
    // The value is taken before the option is dispatched, so every branch below can dereference v.
    const std::string* v = takesValue ? value() : nullptr;
    if (takesValue && v == nullptr) return fail(arg + " needs a value");
    if (arg == "--mode") {
      if (*v != "data" && *v != "audio") return fail("--mode must be data or audio");
      s.SetCalcType(*v == "audio" ? 10 : 0);
    } else if (arg == "--media") {
      // A size is tried first; only text that ParseSize refuses is looked up among the presets.
      if (std::optional<int64_t> size = ParseSize(*v)) {
        s.SetMediaSize(*size);
      } else if (std::optional<SizePreset> preset = CliPresets::Find(*v)) {
        s.SetMediaSize(preset->GetSize());
        s.SetMediaSizeType(preset->GetSizeType());
        presetMinutes = preset->GetAudioLength();
      } else {
        return fail("--media: cannot read \"" + *v + "\"; " + kMediaForms);
      }
    } else if (arg == "--audio-minutes") {
      std::optional<double> minutes = ParseNumber(*v);
      if (!minutes || !s.SetAudioLength(*minutes))
        return fail("--audio-minutes: not a length: " + *v);
      minutesGiven = true;
    } else if (arg == "--pct") {
      // "10:90" gives low 10 and high 90; with no colon, high stays nullopt and the option fails.
      size_t colon = v->find(':');
      std::optional<double> low = ParseNumber(v->substr(0, colon));
      std::optional<double> high =
          colon == std::string::npos ? std::nullopt : ParseNumber(v->substr(colon + 1));
      // Each setter may refuse its bound on its own; whether max lies below min is checked once
      // after the loop, when all options are known.
      if (!low || !high || !s.SetPctMin(*low) || !s.SetPctMax(*high)) {
        return fail("--pct must be MIN:MAX percentages: " + *v);
      }
      s.SetUsePcts(true);
    } else if (arg == "--no-pct") {
      s.SetUsePcts(false);
    } else if (arg == "--time-limit") {
      std::optional<double> seconds = ParseNumber(*v);
      if (!seconds || !s.SetTimeLimit(*seconds)) return fail("--time-limit: not a time: " + *v);
      s.SetUseTimeLimit(true);
    } else if (arg == "--all") {
      request.all = true;
    } else if (arg == "--fewest") {
      request.fewest = true;
    } else if (arg == "--fs-overhead") {
      s.SetCountFsOverhead(true);
    } else if (arg == "--no-fs-overhead") {
      s.SetCountFsOverhead(false);
    } else if (arg == "--json") {
      request.json = true;
    } else if (arg == "--require") {
      request.paths.push_back({*v, true, 0});
    } else if (arg == "--group") {
      // "2=/music/a" gives group 2 and path "/music/a"; "-1=x", "2=" and a text with no '=' are
      // refused.
      size_t eq = v->find('=');
      std::optional<int> number =
          eq == std::string::npos ? std::nullopt : ParseInteger<int>(v->substr(0, eq));
      if (!number || *number < 0 || eq + 1 >= v->size()) {
        return fail("--group must be N=PATH with N at least 0: " + *v);
      }
      request.paths.push_back({v->substr(eq + 1), false, *number});
    } else if (arg == "--expand") {
      if (*v != "fit" && *v != "all") return fail("--expand must be fit or all");
      request.expand = *v;
    } else if (arg == "--seed") {
      std::optional<uint32_t> seed = ParseInteger<uint32_t>(*v);
      if (!seed) return fail("--seed: not a number: " + *v);
      request.seed = seed;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
      return fail("unknown option " + arg);
    } else {
      if (arg == "--") {
        // After "--", every argument is a path, even one that starts with '-'.
        for (++i; i < args.size(); ++i) request.paths.push_back({args[i], false, 0});
        break;
      }
      request.paths.push_back({arg, false, 0});
    }
  }
  // Checked after the loop, so these rules hold whatever order the options come in.
  if (request.paths.empty()) return fail("no PATH given");
  if (request.all && request.fewest) return fail("--all and --fewest exclude each other");
  // A preset's playing time counts unless one was given.
  if (presetMinutes && !minutesGiven) s.SetAudioLength(*presetMinutes);
  if (s.HasMaxBelowMin()) return fail(CalcSettings::kMaxBelowMinText);
  return request;
}

namespace {

bool IsIn(const std::string& arg, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (arg == name) return true;
  }
  return false;
}

// The options copy, move and burn add to compute's: each valued one with
// its value, each flag with an empty one.
using TakeOption =
    std::function<std::optional<std::string>(const std::string&, const std::string&)>;

// Walks the arguments: the command's own options go to take (which answers
// an error text or nothing), every other argument to rest, an option of
// passedWithValue together with its value; after "--" everything goes to
// rest.
bool SplitOptions(const std::vector<std::string>& args, std::initializer_list<const char*> flags,
                  std::initializer_list<const char*> valued,
                  std::initializer_list<const char*> passedWithValue, const TakeOption& take,
                  std::vector<std::string>& rest, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--" itself goes to rest as well, so ParseCompute still treats what follows as paths.
    if (arg == "--") {
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    std::optional<std::string> problem;
    // Flags reach take with an empty value.
    if (IsIn(arg, flags)) {
      problem = take(arg, "");
    } else if (!IsIn(arg, valued)) {
      rest.push_back(arg);
      if ((IsComputeOptionWithValue(arg) || IsIn(arg, passedWithValue)) && i + 1 < args.size()) {
        rest.push_back(args[++i]);
      }
    } else if (i + 1 >= args.size()) {
      problem = arg + " needs a value";
    } else {
      problem = take(arg, args[++i]);
    }
    if (problem) {
      error = *problem;
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<ActionRequest> CliArguments::ParseAction(const std::vector<std::string>& args,
                                                       std::string& error) {
  ActionRequest request;
  ActionSettings& a = request.settings;
  bool haveDest = false;
  // Only the options listed in the SplitOptions call below reach take, so the final branch handles
  // "--on-conflict".
  auto take = [&](const std::string& arg, const std::string& v) -> std::optional<std::string> {
    if (arg == "--replace") {
      a.SetAppendReport(false);
    } else if (arg == "--dest") {
      if (!DestinationTemplate::IsValidDestinationTemplate(v)) {
        return "--dest: not a valid destination: \"" + v +
               "\"; any # signs must be in the last folder of the path, with no gaps";
      }
      a.SetDestPath(Absolute(v));
      haveDest = true;
    } else if (arg == "--counter") {
      // The range the Destination page takes.
      std::optional<int32_t> counter = ParseInteger<int32_t>(v);
      if (!counter || *counter < 1 || *counter > 1000000000 || !a.SetDestCounter(*counter)) {
        return "--counter must be a whole number from 1 to 1000000000: " + v;
      }
    } else if (arg == "--retain") {
      // An unknown word gives -1; the error comes from SetPathRetainType answering false.
      int type = v == "none" ? 0 : v == "full" ? 10 : v == "relative" ? 20 : -1;
      if (!a.SetPathRetainType(type)) return "--retain must be none, full or relative";
    } else if (arg == "--report") {
      a.SetReportFilename(Absolute(v));
    } else if (v != "skip" && v != "overwrite" && v != "rename" && v != "cancel") {
      return "--on-conflict must be skip, overwrite, rename or cancel";
    } else {
      request.onConflict = v;
    }
    return std::nullopt;
  };
  std::vector<std::string> rest;
  if (!SplitOptions(args, {"--replace"},
                    {"--dest", "--counter", "--retain", "--report", "--on-conflict"}, {}, take,
                    rest, error)) {
    return std::nullopt;
  }
  // A --dest inside the compute arguments after "--" does not count; it must have been taken here.
  if (!haveDest) {
    error = "--dest is needed";
    return std::nullopt;
  }
  std::optional<ComputeRequest> parsed = ParseCompute(rest, error);
  if (!parsed) return std::nullopt;
  request.compute = std::move(*parsed);
  return request;
}

std::optional<BurnRequest> CliArguments::ParseBurn(const std::vector<std::string>& args,
                                                   std::string& error) {
  BurnRequest request;
  auto take = [&](const std::string& arg, const std::string& v) -> std::optional<std::string> {
    if (arg == "--simulate") {
      request.simulate = true;
    } else if (arg == "--verify" || arg == "--no-verify") {
      request.verify = arg == "--verify";
    } else if (arg == "--dest") {
      return "unknown option " + arg;
    } else if (arg == "--device") {
      request.device = v;
    } else if (arg == "--image") {
      if (!DestinationTemplate::IsValidDestinationTemplate(v) || v.back() == '/') {
        return "--image: not a valid image file name: \"" + v +
               "\"; any # signs must be in the file name, with no gaps";
      }
      request.image = Absolute(v);
    } else {
      // The only option left here is --speed.
      std::optional<int> speed = ParseInteger<int>(v);
      if (!speed || *speed <= 0) return std::string("--speed must be KB/s, a whole number above 0");
      request.speed = speed;
    }
    return std::nullopt;
  };
  std::vector<std::string> rest;
  // The action options are passed on with their values, so ParseAction, not this split, reads
  // them.
  if (!SplitOptions(args, {"--simulate", "--verify", "--no-verify", "--dest"},
                    {"--device", "--image", "--speed"},
                    {"--counter", "--retain", "--report", "--on-conflict"}, take, rest, error)) {
    return std::nullopt;
  }
  if (request.device && request.image) {
    error = "--device and --image exclude each other";
    return std::nullopt;
  }
  // A burn has no destination folder; a placeholder lets the shared parser
  // of the action options (counter, retain type, report) read the rest.
  rest.insert(rest.begin(), {"--dest", "/"});
  std::optional<ActionRequest> action = ParseAction(rest, error);
  if (!action) return std::nullopt;
  request.compute = std::move(action->compute);
  request.settings = action->settings;
  // The placeholder "/" is cleared again so that a burn carries no destination.
  request.settings.SetDestPath("");
  // Without --verify or --no-verify, the default of BurnRequest's verify applies; if both are
  // given, the later one wins.
  request.settings.SetVerifyAfterBurn(request.verify);
  request.onConflict = action->onConflict;
  return request;
}

}  // namespace ostrel
