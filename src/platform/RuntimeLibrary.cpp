/*
 * Loads libraries by file name, from OSTREL_BURN_LIBDIR when it is set and not empty, otherwise by
 * dlopen's usual search; RTLD_NOW makes a missing symbol fail the load itself.
 */
#include "platform/RuntimeLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace ostrel {

void* RuntimeLibrary::Open(const char* name) {
  const char* dir = std::getenv("OSTREL_BURN_LIBDIR");
  std::string path = dir && *dir ? std::string(dir) + "/" + name : name;
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool RuntimeLibrary::IsInstalled(const char* name) {
  void* lib = Open(name);
  if (lib != nullptr) dlclose(lib);
  return lib != nullptr;
}

}  // namespace ostrel
