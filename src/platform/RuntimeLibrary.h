#pragma once

namespace ostrel {

// The libraries the program loads only when it needs them (libburn,
// libisofs, libmpg123): from the system's search path, or from the folder
// OSTREL_BURN_LIBDIR names (tests point it elsewhere to try their absence).
class RuntimeLibrary {
 public:
  // dlopen of the library by its file name; null when it cannot be loaded.
  static void* Open(const char* name);
  static bool IsInstalled(const char* name);
};

}  // namespace ostrel
