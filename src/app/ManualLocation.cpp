/*
 * Looks for the manual beside the program, then in ../share/ostrel. Returns the path of the first
 * regular file found, or an empty string.
 */
#include "app/ManualLocation.h"

#include "platform/FileSystem.h"

namespace ostrel {

std::string ManualLocation::Find(const std::string& programFolder) {
  for (const char* folder : {"/", "/../share/ostrel/"}) {
    std::string path = programFolder + folder + kFileName;
    if (FileSystem::LookUp(path).IsRegular()) return path;
  }
  return {};
}

}  // namespace ostrel
