/*
 * Finds the configuration file path from the environment, the running program's location and the
 * user's home folder. The candidates are checked in a fixed order and the first usable one wins.
 * Only the portable candidate is checked on disk; the other answers are returned whether or not
 * the file exists.
 */
#include "config/ConfigLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/FileSystem.h"

namespace ostrel {

namespace {

// An unset variable and an empty one both come back as empty text, which the callers treat as
// absent.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  const passwd* pw = getpwuid(getuid());
  return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "/tmp";
}

}  // namespace

std::string ConfigLocation::ProgramFolder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink does not terminate the text, so its length comes from the return value. On failure
  // the folder is empty and the portable path becomes "/Ostrel.cfg".
  if (n <= 0) return {};
  std::string exe(buffer, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/'));
}

std::string ConfigLocation::Resolve() {
  std::string named = Env("OSTREL_CONFIG");
  if (!named.empty()) return named;
  std::string portable = ProgramFolder() + "/Ostrel.cfg";
  if (FileSystem::LookUp(portable).IsRegular()) return portable;
  std::string base = Env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require. With
  // HOME=/home/u this gives /home/u/.config/ostrel/Ostrel.cfg.
  if (base.empty() || base[0] != '/') base = HomeFolder() + "/.config";
  return base + "/ostrel/Ostrel.cfg";
}

}  // namespace ostrel
