// Libraries mapped the first time a feature needs them, not when a program
// starts: every start of the engine or the server would otherwise pay for
// mapping them and everything they pull in.
#pragma once

#include <dlfcn.h>

namespace tessarine::platform {

template <typename Fn>
void bind_symbol(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(::dlsym(library, name));
}

// Opens the library by its versioned name and lets `bind` fill a `Library`
// of function pointers from it; an empty one, whose loaded() is false, when
// the library is not installed or lacks a function. It is never unloaded.
template <typename Library, typename Bind>
Library load_late_library(const char* soname, Bind bind) {
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return Library{};
  Library library;
  bind(handle, library);
  return library.loaded() ? library : Library{};
}

}  // namespace tessarine::platform
