/*
 * Builds the About text line by line: the program version, the Qt version passed in, libcurl's
 * version from the linked library, and libburn, libisofs and libmpg123 as found at run time.
 */
#include "app/AboutText.h"

#include <curl/curl.h>

#include "platform/LibBurnLibrary.h"
#include "platform/RuntimeLibrary.h"

namespace ostrel {

namespace {

std::string Version(const int parts[3]) {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
}

}  // namespace

std::string AboutText(const std::string& qtVersion) {
  std::string text = std::string("Ostrel3\nVersion ") + OSTREL_VERSION + "\n\nQt " + qtVersion;
  text += "\nlibcurl " + std::string(curl_version_info(CURLVERSION_NOW)->version);
  LibBurnLibrary burning;
  int burn[3] = {0, 0, 0};
  int isofs[3] = {0, 0, 0};
  // Both versions come from one loaded library object. If loading or the query fails, both
  // libraries are shown as not installed.
  if (burning.Load() && burning.Versions(burn, isofs)) {
    text += "\nlibburn " + Version(burn) + "\nlibisofs " + Version(isofs);
  } else {
    text += "\nlibburn: not installed\nlibisofs: not installed";
  }
  text += RuntimeLibrary::IsInstalled("libmpg123.so.0") ? "\nlibmpg123: installed"
                                                        : "\nlibmpg123: not installed";
  return text;
}

}  // namespace ostrel
