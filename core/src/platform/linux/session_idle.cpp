#include "session_idle.h"

#include <systemd/sd-bus.h>

#include <chrono>
#include <memory>

namespace tessarine::platform {
namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kSession = "/org/freedesktop/login1/session/auto";
constexpr const char* kInterface = "org.freedesktop.login1.Session";

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};

}  // namespace

std::optional<std::int64_t> user_idle_seconds() {
  sd_bus* raw = nullptr;
  if (sd_bus_open_system(&raw) < 0) return std::nullopt;
  const std::unique_ptr<sd_bus, BusCloser> bus(raw);
  // A logind that hangs must not hold up the check: a short method timeout.
  sd_bus_set_method_call_timeout(bus.get(), 500'000);

  int idle = 0;
  if (sd_bus_get_property_trivial(bus.get(), kService, kSession, kInterface, "IdleHint", nullptr,
                                  'b', &idle) < 0) {
    return std::nullopt;
  }
  if (idle == 0) return 0;
  std::uint64_t since_us = 0;
  if (sd_bus_get_property_trivial(bus.get(), kService, kSession, kInterface, "IdleSinceHint",
                                  nullptr, 't', &since_us) < 0 ||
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
