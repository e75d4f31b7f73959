#include "app/AboutText.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdlib>

#include "platform/LibBurnLibrary.h"

namespace ostrel {

namespace {

std::string Version(const int parts[3]) {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
}

bool Loadable(const char* name) {
  const char* dir = std::getenv("OSTREL_BURN_LIBDIR");
  std::string path = dir && *dir ? std::string(dir) + "/" + name : name;
  void* lib = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (lib != nullptr) dlclose(lib);
  return lib != nullptr;
}

}  // namespace

std::string AboutText(const std::string& qtVersion) {
  std::string text = std::string("Ostrel3\nVersion ") + OSTREL_VERSION + "\n\nQt " + qtVersion;
  text += "\nlibcurl " + std::string(curl_version_info(CURLVERSION_NOW)->version);
  LibBurnLibrary burning;
  int burn[3] = {0, 0, 0};
  int isofs[3] = {0, 0, 0};
  if (burning.Load() && burning.Versions(burn, isofs)) {
    text += "\nlibburn " + Version(burn) + "\nlibisofs " + Version(isofs);
  } else {
    text += "\nlibburn: not installed\nlibisofs: not installed";
  }
  text += Loadable("libmpg123.so.0") ? "\nlibmpg123: installed" : "\nlibmpg123: not installed";
  return text;
}

}  // namespace ostrel
