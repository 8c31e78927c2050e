// Libraries mapped the first time a feature needs them, not when a program
// starts: every start of the engine or the server would otherwise pay for
// mapping them and everything they pull in.
#pragma once

#include <dlfcn.h>

namespace tessarine::platform {

// The library by its versioned name, or null when it is not installed. It is
// never unloaded.
inline void* open_late_library(const char* soname) {
  return ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

template <typename Fn>
void bind_symbol(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(::dlsym(library, name));
}

}  // namespace tessarine::platform
