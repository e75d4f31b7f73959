/*
 * Looks up each entry named in the two lists by its own name, in its own library, and fills the
 * matching member.
 */
#include "platform/LibBurnApi.h"

#include <dlfcn.h>

#include <type_traits>

namespace ostrel {

bool LibBurnApi::Resolve(void* burnLibrary, void* isofsLibrary) {
  bool ok = true;
  // A missing symbol leaves its member null and clears ok, but the lookups go on for the rest.
  auto get = [&ok](void* lib, auto& entry, const char* name) {
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(lib, name));
    ok = ok && entry != nullptr;
  };
#define OSTREL_RESOLVE_BURN(name) get(burnLibrary, name, #name);
#define OSTREL_RESOLVE_ISOFS(name) get(isofsLibrary, name, #name);
  OSTREL_LIBBURN_ENTRIES(OSTREL_RESOLVE_BURN)
  OSTREL_LIBISOFS_ENTRIES(OSTREL_RESOLVE_ISOFS)
#undef OSTREL_RESOLVE_BURN
#undef OSTREL_RESOLVE_ISOFS
  return ok;
}

}  // namespace ostrel
