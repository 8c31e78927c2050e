#include "session_idle.h"

#include <systemd/sd-bus.h>

#include <chrono>
#include <memory>

#include "late_library.h"

namespace tessarine::platform {
namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kSession = "/org/freedesktop/login1/session/auto";
constexpr const char* kInterface = "org.freedesktop.login1.Session";

// Only the special check asks logind, so libsystemd is loaded then: linked,
// it and the six libraries it pulls in cost every start of the engine and
// the server about 2 ms, a sixth of a whole fast report.
struct BusLibrary {
  decltype(&::sd_bus_open_system) open_system = nullptr;
  decltype(&::sd_bus_flush_close_unref) flush_close_unref = nullptr;
  decltype(&::sd_bus_set_method_call_timeout) set_method_call_timeout = nullptr;
  decltype(&::sd_bus_get_property_trivial) get_property_trivial = nullptr;

  bool loaded() const {
    return open_system && flush_close_unref && set_method_call_timeout && get_property_trivial;
  }
};

// Loaded once per process; an empty library (no session manager to ask)
// when libsystemd is not installed.
const BusLibrary& bus_library() {
  static const BusLibrary library =
      load_late_library<BusLibrary>("libsystemd.so.0", [](void* handle, BusLibrary& lib) {
        bind_symbol(handle, "sd_bus_open_system", lib.open_system);
        bind_symbol(handle, "sd_bus_flush_close_unref", lib.flush_close_unref);
        bind_symbol(handle, "sd_bus_set_method_call_timeout", lib.set_method_call_timeout);
        bind_symbol(handle, "sd_bus_get_property_trivial", lib.get_property_trivial);
      });
  return library;
}

struct BusCloser {
  void operator()(sd_bus* bus) const { bus_library().flush_close_unref(bus); }
};

}  // namespace

std::optional<std::int64_t> user_idle_seconds() {
  const BusLibrary& sd = bus_library();
  if (!sd.loaded()) return std::nullopt;
  sd_bus* raw = nullptr;
  if (sd.open_system(&raw) < 0) return std::nullopt;
  const std::unique_ptr<sd_bus, BusCloser> bus(raw);
  // A logind that hangs must not hold up the check: a short method timeout.
  sd.set_method_call_timeout(bus.get(), 500'000);

  int idle = 0;
  if (sd.get_property_trivial(bus.get(), kService, kSession, kInterface, "IdleHint", nullptr, 'b',
                              &idle) < 0) {
    return std::nullopt;
  }
  if (idle == 0) return 0;
  std::uint64_t since_us = 0;
  if (sd.get_property_trivial(bus.get(), kService, kSession, kInterface, "IdleSinceHint", nullptr,
                              't', &since_us) < 0 ||
      since_us == 0) {
    return std::nullopt;
  }
  const auto now_us = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const std::int64_t away = (now_us - static_cast<std::int64_t>(since_us)) / 1'000'000;
  return away < 0 ? 0 : away;
}

}  // namespace tessarine::platform
