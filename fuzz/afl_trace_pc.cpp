// Edge coverage for afl-fuzz from GCC's own instrumentation.
//
// With -fsanitize-coverage=trace-pc, GCC calls __sanitizer_cov_trace_pc at the
// start of every basic block. Here each call marks the edge from the previous
// block to this one in AFL++'s shared coverage map, the way AFL's classic
// instrumentation does: blocks are told apart by their return address, an edge
// by the block's position mixed with the one before it. AFL++'s runtime
// (afl-compiler-rt.o) provides the map, the fork server and the persistent
// loop. This stands in for AFL++'s GCC plugin, which refuses any compiler
// build other than the exact one it was made with.

#include <cstdint>

extern "C" {

extern std::uint8_t* __afl_area_ptr;             // the shared map, or a private one
extern __thread std::uint16_t __afl_prev_loc[];  // cleared by each persistent loop

__attribute__((no_sanitize_coverage, no_sanitize_address, no_sanitize_undefined))
void __sanitizer_cov_trace_pc() {
  constexpr std::uintptr_t kMapSize = 1u << 16;  // AFL++'s default map
  const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  const auto here = static_cast<std::uint16_t>(((pc >> 4) ^ (pc << 8)) & (kMapSize - 1));
  __afl_area_ptr[here ^ __afl_prev_loc[0]]++;
  __afl_prev_loc[0] = static_cast<std::uint16_t>(here >> 1);
}

}  // extern "C"
