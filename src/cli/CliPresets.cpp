/*
 * Resolves size preset names for the command line and lists them. Find tries the fixed short names
 * first, ignoring case, then the presets read from the resolved configuration file, an exact name
 * before one that differs only in case. Each short name stands for a built-in or additional preset
 * found by its full name through Known. Listing prints both groups in the same column layout that
 * Line builds.
 */
#include "cli/CliPresets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/Formatting.h"
#include "config/AppConfig.h"
#include "config/ConfigLocation.h"

namespace ostrel {

namespace {

// Searches the built-in presets, then the additional ones, for an exact name; a name in neither
// list yields a default-constructed preset rather than an error.
SizePreset Known(const std::string& name) {
  for (const auto& presets : {AppConfig::BuiltInPresets(), AppConfig::MorePresets()}) {
    for (const SizePreset& p : presets) {
      if (p.GetName() == name) return p;
    }
  }
  return {};
}

// Folds each byte through tolower on unsigned char, so only single-byte letters compare alike;
// strings of different lengths never match.
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Line(const std::string& name, const SizePreset& p) {
  std::string line = "  " + name;
  // Pads the name column to 30 characters but always leaves at least two spaces after the name: a
  // 35-character line grows to 37.
  line.resize(std::max<size_t>(line.size() + 2, 30), ' ');
  return line + FormatGroupedInteger(p.GetSize()) + " bytes (" + FormatByteSize(p.GetSize()) +
         "), " + FormatTrimmedDecimal(p.GetAudioLength(), 3, true) + " minutes\n";
}

}  // namespace

std::vector<CliPresets::ShortName> CliPresets::ShortNames() {
  return {{"cd74", Known("650mb CD (74min)")}, {"cd80", Known("700mb CD (80min)")},
          {"dvd", Known("DVD-R, DVD-RW")},     {"dvd+r", Known("DVD+R, DVD+RW")},
          {"dvd-ram", Known("DVD-RAM")},       {"dvd-dl", Known("DVD-R DL")},
          {"bd25", Known("BD-R 25 GB")},       {"bd50", Known("BD-R 50 GB")},
          {"bd100", Known("BD-R XL 100 GB")},  {"bd128", Known("BD-R XL 128 GB")}};
}

namespace {

// The presets of Ostrel.cfg; a file that cannot be read is told on
// standard error once, as the window tells it, and the built-in presets
// stand in.
std::vector<SizePreset> ReadPresets(const std::string& path) {
  // Static, so the warning is printed at most once per process although Find and Listing each read
  // the file again.
  static bool told = false;
  bool damaged = false;
  std::vector<SizePreset> presets = AppConfig::ReadPresets(path, &damaged);
  if (damaged && !told) {
    told = true;
    std::fprintf(stderr, "ostrel-cli: %s could not be read; the built-in presets are used.\n",
                 path.c_str());
  }
  return presets;
}

}  // namespace

std::optional<SizePreset> CliPresets::Find(const std::string& name) {
  for (const ShortName& s : ShortNames()) {
    if (EqualIgnoringCase(s.name, name)) return s.preset;
  }
  // Short names are tried first, so a configured preset named like a short name, in any case, is
  // never reached through Find.
  std::vector<SizePreset> presets = ReadPresets(ConfigLocation::Resolve());
  for (const SizePreset& p : presets) {
    // The exact pass runs first, so two presets differing only in case stay reachable by their
    // exact names.
    if (p.GetName() == name) return p;
  }
  for (const SizePreset& p : presets) {
    if (EqualIgnoringCase(p.GetName(), name)) return p;
  }
  return std::nullopt;
}

std::string CliPresets::Listing() {
  std::string text = "Short names:\n";
  for (const ShortName& s : ShortNames()) text += Line(s.name, s.preset);
  const std::string path = ConfigLocation::Resolve();
  text += "\nPresets of " + path + " (built in when it names none), by name:\n";
  for (const SizePreset& p : ReadPresets(path)) text += Line("\"" + p.GetName() + "\"", p);
  return text;
}

}  // namespace ostrel
