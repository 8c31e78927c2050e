// Builds a synthetic home folder to benchmark directory walks on.
//
//   make_home_tree OUT [SCALE]
//
// At scale 1 the tree holds about a million files in about 160,000 folders,
// shaped like a developer's home: projects (nested by client, some of them
// monorepos) with node_modules, Python virtual environments, Rust and CMake
// build folders and loose git objects; hidden caches laid out the way npm,
// pip, Go, yarn, pnpm and Firefox lay them out; a pnpm store hard-linked into
// a few projects; documents and photos; a handful of big downloads and disk
// images; and a few very deep folder chains, one of them deeper than PATH_MAX.
//
// Files get real written bytes (so they own blocks, as real small files do),
// except the big ones, whose blocks are reserved with fallocate, and one
// sparse image. SCALE multiplies the number of projects and cache entries;
// the big files stay as they are.
//
// The same SCALE always gives the same tree: the seed is fixed, the work is cut
// into jobs that each own a folder and a random stream of their own, and the
// folders of the jobs are named before any job starts, so the order in which
// the worker threads pick the jobs changes nothing. OUT must be missing or
// empty.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The seed is fixed, so the same SCALE always draws the same numbers. Each user of Rng differs
// only by the stream it passes: 0 for the planner, ~0 for the shared bytes, and the job index plus
// one for each job.
constexpr std::uint64_t kSeed = 0x7E55A21E0000C0DE;

// Every worker thread bumps these counts at once, hence the atomics; main prints them after all
// workers have joined. Hard links and symbolic links are counted apart from files, and reserved
// bytes apart from written ones.
struct Totals {
  std::atomic<std::uint64_t> files{0};
  std::atomic<std::uint64_t> hard_links{0};
  std::atomic<std::uint64_t> folders{0};
  std::atomic<std::uint64_t> symlinks{0};
  std::atomic<std::uint64_t> written{0};
  std::atomic<std::uint64_t> reserved{0};
};
Totals totals;

// Prints the failed step and name with errno's message, then ends the whole process from whatever
// thread failed. _Exit runs no destructors, so no worker is joined or cleaned up; stderr is
// unbuffered, so the message is already out.
[[noreturn]] void fail(const char* what, std::string_view name) {
  std::fprintf(stderr, "make_home_tree: %s %.*s: %s\n", what, static_cast<int>(name.size()),
               name.data(), std::strerror(errno));
  std::_Exit(1);
}

// xoshiro256**, seeded through splitmix64. Only integer arithmetic, so a seed
// gives the same numbers with any compiler and library.
class Rng {
 public:
  // Each of the four state words comes from one splitmix64 step: a fixed increment added to x,
  // then two xor-shift-multiply rounds. Mixing the stream into x first gives streams 0, 1, 2 and
  // ~0 different starting states from one seed.
  Rng(std::uint64_t seed, std::uint64_t stream) {
    std::uint64_t x = seed ^ (stream * 0x9E3779B97F4A7C15);
    for (auto& s : state_) {
      x += 0x9E3779B97F4A7C15;
      std::uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
      s = z ^ (z >> 31);
    }
  }

  // The xoshiro256** step. The output is computed from state word 1 before the words are shuffled,
  // so even the first call returns a value mixed from the seeded state.
  std::uint64_t next() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
  }

  // n must be at least 1; the result is 0..n-1, taken by remainder.
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  // lo..hi, both included.
  std::uint64_t range(std::uint64_t lo, std::uint64_t hi) { return lo + below(hi - lo + 1); }
  // chance(15) holds when a draw of 0..99 falls below 15, so about 15 times in 100.
  bool chance(unsigned percent) { return below(100) < percent; }

  // lo..hi with every power of two equally likely: mostly small values, with a
  // long tail, the way file sizes and counts spread.
  std::uint64_t skewed(std::uint64_t lo, std::uint64_t hi) {
    // Picks a bit length first, then a value of that length clipped to lo..hi. For skewed(1, 48),
    // lengths 1 to 6 are equally likely: length 6 gives 32..48 and length 1 gives exactly 1. When
    // lo is 0 the length can be 0, which yields 0.
    const auto bits = range(std::bit_width(lo), std::bit_width(hi));
    const std::uint64_t floor = bits == 0 ? 0 : std::uint64_t{1} << (bits - 1);
    const std::uint64_t ceil = bits == 0 ? 0 : (std::uint64_t{1} << bits) - 1;
    return range(std::max(lo, floor), std::min(hi, ceil));
  }

  // Uniform choice from a fixed-size array; N is known at compile time and every array here is
  // non-empty.
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[below(N)];
  }

 private:
  std::array<std::uint64_t, 4> state_;
};

// Printable bytes every written file is cut from.
constexpr std::size_t kChunk = 1 << 20;
// Built once, on the first call, under the language's thread-safe static initialisation; main
// makes that first call before starting the workers. Each byte is printable ASCII from space to
// '~', drawn from a stream of its own.
const char* chunk() {
  static const std::unique_ptr<char[]> data = [] {
    auto bytes = std::make_unique<char[]>(kChunk);
    Rng rng(kSeed, ~std::uint64_t{0});
    for (std::size_t i = 0; i < kChunk; ++i) bytes[i] = static_cast<char>(' ' + rng.below(95));
    return bytes;
  }();
  return data.get();
}

// Repeats the one shared chunk from its start until size bytes are out. Short writes loop for the
// rest and EINTR retries, while any other error or a zero-byte write ends the process. Sizes above
// 1 MiB take several pieces.
void write_bytes(int fd, std::uint64_t size, std::string_view name) {
  while (size > 0) {
    const std::size_t piece = std::min<std::uint64_t>(size, kChunk);
    const ssize_t n = ::write(fd, chunk(), piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("write", name);
    size -= static_cast<std::uint64_t>(n);
  }
}

// "name-2.ext" for the second "name.ext" in a folder.
std::string numbered(std::string_view name, int n) {
  // The number goes before the last dot, so "a.tar.gz" becomes "a.tar-2.gz". A name with no dot,
  // or with only a leading one such as ".gitignore", gets the number at its end: ".gitignore-2".
  const std::size_t dot = name.rfind('.');
  const std::size_t cut = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
  std::string out(name.substr(0, cut));
  out += '-';
  out += std::to_string(n);
  out += name.substr(cut);
  return out;
}

// An open folder to create things in. A name already taken in the folder gets
// a number, so random names never clash.
class Dir {
 public:
  // Takes ownership of an open folder descriptor and closes it on destruction; a moved-from Dir
  // holds -1 and closes nothing.
  explicit Dir(int fd) : fd_(fd) {}
  Dir(Dir&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Swaps rather than closes: the descriptor this Dir held passes to other and is closed when
  // other is destroyed. chain relies on this to close each level as it steps down.
  Dir& operator=(Dir&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Dir() {
    if (fd_ >= 0) ::close(fd_);
  }

  // Creates the folder under a free name, counts it and returns it open; the returned Dir owns its
  // own descriptor, independent of this one.
  Dir sub(std::string_view name) {
    const std::string used = first_free(
        name, "mkdir", [&](const std::string& n) { return ::mkdirat(fd_, n.c_str(), 0755) == 0; });
    ++totals.folders;
    return open(used);
  }

  // Creates the folder at `path` (relative, its parent existing) unless it is
  // there already: for hashed fan-outs shared by many files.
  void ensure(const std::string& path) {
    // EEXIST is expected here, because many files share one fan-out folder; only a folder actually
    // made is counted. The parent of path must already exist, so callers ensure each prefix in
    // order.
    if (::mkdirat(fd_, path.c_str(), 0755) == 0) {
      ++totals.folders;
    } else if (errno != EEXIST) {
      fail("mkdir", path);
    }
  }

  // O_NOFOLLOW together with O_DIRECTORY opens the final name only if it is a real folder and not
  // a symbolic link.
  Dir open(const std::string& path) const {
    const int fd = ::openat(fd_, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) fail("open", path);
    return Dir(fd);
  }

  // A file holding `size` written bytes; returns the name it got. `name` may
  // be a relative path whose folders exist.
  std::string file(std::string_view name, std::uint64_t size) {
    // Returns the name actually used, which may carry a number. Callers that later make a
    // companion file (a .pyc, a .trashinfo) or link to the file must use this return value, not
    // the name they asked for.
    int fd = -1;
    std::string used = create(name, fd);
    write_bytes(fd, size, used);
    ::close(fd);
    ++totals.files;
    totals.written += size;
    return used;
  }

  // A big file whose blocks are reserved, not written.
  void reserved(std::string_view name, std::uint64_t size) {
    int fd = -1;
    const std::string used = create(name, fd);
    // fallocate, not posix_fallocate: the latter writes zeros where the file
    // system cannot reserve, and the point is not to write.
    int rc;
    do {
      // Mode 0 reserves the whole range and extends the file size to it. Interrupted calls are
      // retried, and any other failure, such as a file system that cannot reserve, ends the
      // process.
      rc = ::fallocate(fd, 0, 0, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) fail("fallocate", used);
    ::close(fd);
    ++totals.files;
    totals.reserved += size;
  }

  // A file `length` bytes long of which only the first `written` exist.
  void sparse(std::string_view name, std::uint64_t length, std::uint64_t written) {
    int fd = -1;
    const std::string used = create(name, fd);
    write_bytes(fd, written, used);
    // ftruncate extends the length past the written bytes without writing the rest. For
    // scratch.img that means 8 GiB long with 4 MiB written, and on file systems with sparse files
    // only the written part takes blocks.
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) fail("truncate", used);
    ::close(fd);
    ++totals.files;
    totals.written += written;
  }

  // The target is stored as given, relative to the link's folder or absolute, and is not checked
  // for existence.
  void symlink(const std::string& target, std::string_view name) {
    first_free(name, "symlink", [&](const std::string& n) {
      return ::symlinkat(target.c_str(), fd_, n.c_str()) == 0;
    });
    ++totals.symlinks;
  }

  // Another name, here, for the file at `path` below `from`.
  void hard_link(const Dir& from, const std::string& path, std::string_view name) {
    // The existing file is found through from's descriptor and the new name is made in this one,
    // so both Dirs must be open. The link shares the store file's blocks, which is why it counts
    // toward hard_links and not files.
    first_free(name, "link", [&](const std::string& n) {
      return ::linkat(from.fd_, path.c_str(), fd_, n.c_str(), 0) == 0;
    });
    ++totals.hard_links;
  }

 private:
  std::string create(std::string_view name, int& fd) {
    return first_free(name, "create", [&](const std::string& n) {
      // O_EXCL turns an existing name into EEXIST, which first_free answers by trying the next
      // number, so no file is ever truncated or reused. fd is set by the attempt that succeeds.
      fd = ::openat(fd_, n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
      return fd >= 0;
    });
  }

  template <class Attempt>
  static std::string first_free(std::string_view name, const char* what, Attempt&& attempt) {
    // Tries the name as given, then name-2, name-3 and so on. Any failure other than EEXIST, such
    // as a missing parent folder, ends the process.
    std::string candidate(name);
    for (int n = 2;; ++n) {
      if (attempt(candidate)) return candidate;
      if (errno != EEXIST) fail(what, candidate);
      candidate = numbered(name, n);
    }
  }

  int fd_;
};

// ---------------------------------------------------------------- names, sizes

constexpr auto kWords = std::to_array<std::string_view>(
    {"core",   "util",   "react",   "dom",     "parse",  "async",   "color",  "string", "path",
     "glob",   "stream", "event",   "emitter", "buffer", "json",    "schema", "babel",  "plugin",
     "loader", "types",  "lodash",  "chalk",   "debug",  "semver",  "yaml",   "mime",   "http",
     "proxy",  "agent",  "socket",  "queue",   "cache",  "hash",    "crypto", "uuid",   "date",
     "time",   "format", "lint",    "config",  "pack",   "roll",    "vite",   "post",   "css",
     "style",  "token",  "compile", "runtime", "helper", "regex",   "escape", "merge",  "deep",
     "clone",  "equal",  "array",   "object",  "is",     "has",     "get",    "set",    "map",
     "fs",     "extra",  "match",   "fast",    "tiny",   "micro",   "super",  "node",   "browser",
     "poly",   "shim",   "ansi",    "wrap",    "strip",  "support", "signal", "exit",   "tree",
     "walk",   "kill",   "spawn",   "cross",   "env",    "dot",     "ini",    "toml",   "jest",
     "mocha",  "chai",   "mock",    "ts",      "jsx",    "svg",     "image",  "font",   "icon",
     "theme",  "store",  "state",   "router",  "query",  "graph",   "auth",   "token",  "session",
     "cookie", "cors",   "body",    "express", "server", "client",  "retry",  "limit",  "watch",
     "diff",   "patch",  "bundle"});

// Names for the first subfolder that fill makes in a tree; any further subfolders get random
// words.
constexpr auto kFolderWords = std::to_array<std::string_view>(
    {"lib", "dist", "src", "esm", "cjs", "types", "utils", "internal", "build", "es", "modules",
     "core", "helpers", "umd", "shared", "compat"});

// Scope folders, used by about 15% of npm packages.
constexpr auto kScopes = std::to_array<std::string_view>(
    {"@babel", "@types", "@eslint", "@jest", "@vue", "@angular", "@aws-sdk", "@rollup"});

std::string word(Rng& r) {
  return std::string(r.pick(kWords));
}

// One to three words joined by joint, because below(3) adds 0, 1 or 2 more words.
std::string compound(Rng& r, char joint) {
  std::string name = word(r);
  const auto more = r.below(3);
  for (std::uint64_t i = 0; i < more; ++i) {
    name += joint;
    name += r.pick(kWords);
  }
  return name;
}

// Each next() gives 16 hex digits, read from the low four bits upward. Forty digits draw three
// values and use only part of the last.
std::string hex(Rng& r, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(static_cast<std::size_t>(digits));
  std::uint64_t bits = 0;
  for (int i = 0; i < digits; ++i) {
    if (i % 16 == 0) bits = r.next();
    out += kDigits[bits & 15];
    bits >>= 4;
  }
  return out;
}

// Major below 12, minor below 30, patch below 20, for example "3.17.4".
std::string version(Rng& r) {
  return std::to_string(r.below(12)) + "." + std::to_string(r.below(30)) + "." +
         std::to_string(r.below(20));
}

// node_modules-style: 0 to 8 KiB, a good share of them tiny.
std::uint64_t small_size(Rng& r) {
  // One draw of 0..99 picks the bucket: 8% empty, 32% up to 511 bytes, 30% up to 2047, 18% up to
  // 4095 and 12% from 4096 to 8192.
  const auto u = r.below(100);
  if (u < 8) return 0;
  if (u < 40) return r.range(1, 511);
  if (u < 70) return r.range(512, 2047);
  if (u < 88) return r.range(2048, 4095);
  return r.range(4096, 8192);
}

// Hand-written sources: mostly a few KiB, now and then a big one.
std::uint64_t source_size(Rng& r) {
  return r.skewed(0, 64 * 1024);
}

std::string js_name(Rng& r) {
  static constexpr auto kExt = std::to_array<std::string_view>(
      {".js", ".js", ".js", ".d.ts", ".js.map", ".mjs", ".cjs", ".json"});
  return compound(r, '-') + std::string(r.pick(kExt));
}

std::string source_name(Rng& r) {
  static constexpr auto kExt = std::to_array<std::string_view>(
      {".ts", ".tsx", ".js", ".json", ".md", ".css", ".ts", ".test.ts"});
  return compound(r, '_') + std::string(r.pick(kExt));
}

// Spreads `count` files over `folder` and up to `depth` levels of subfolders.
template <class Name, class Size>
void fill(Dir& folder, Rng& r, std::uint64_t count, int depth, Name&& name, Size&& size) {
  // With more than 8 files and depth left, there are 1 to 4 subfolders (at most one per 8 files),
  // and 30-70% of the files stay here, at least one. Otherwise every file stays here, and a count
  // of 0 makes nothing.
  std::uint64_t here = count;
  std::uint64_t subs = 0;
  if (depth > 0 && count > 8) {
    subs = r.range(1, std::min<std::uint64_t>(4, count / 8));
    here = std::max<std::uint64_t>(1, count * r.range(30, 70) / 100);
  }
  for (std::uint64_t i = 0; i < here; ++i) folder.file(name(r), size(r));
  std::uint64_t rest = count - here;
  for (std::uint64_t s = 0; s < subs; ++s) {
    // The last subfolder takes whatever is left, so the shares always add up. With 50 left over 3
    // subfolders: 16, then 17 of the remaining 34, then the last 17.
    const std::uint64_t share = s + 1 == subs ? rest : rest / (subs - s);
    rest -= share;
    // A name that clashes with an existing one gets a number rather than failing.
    Dir sub = folder.sub(s == 0 ? std::string(r.pick(kFolderWords)) : word(r));
    fill(sub, r, share, depth - 1, name, size);
  }
}

// ---------------------------------------------------------------- node

// The scope folders of one node_modules, made on first use.
class Scopes {
 public:
  // Holds a reference, so the node_modules Dir must outlive this object, as it does inside
  // node_modules().
  explicit Scopes(Dir& modules) : modules_(modules) {}
  // A linear search over the few scopes made so far; a scope's folder is created the first time a
  // package asks for it.
  Dir& get(std::string_view scope) {
    for (auto& [name, dir] : made_) {
      if (name == scope) return dir;
    }
    made_.emplace_back(std::string(scope), modules_.sub(scope));
    return made_.back().second;
  }

 private:
  Dir& modules_;
  // A deque, so the references returned by get stay valid as more scopes are added.
  std::deque<std::pair<std::string, Dir>> made_;
};

void node_modules(Dir& parent, Rng& r, std::uint64_t packages, int nest);

void npm_package(Dir& modules, Scopes& scopes, Rng& r, int nest) {
  const std::string name = compound(r, '-');
  // About 15% of packages go into a scope folder such as @types, and the rest go straight into
  // node_modules.
  Dir pkg = r.chance(15) ? scopes.get(r.pick(kScopes)).sub(name) : modules.sub(name);
  pkg.file("package.json", r.range(300, 4000));
  if (r.chance(75)) pkg.file("README.md", r.range(200, 8192));
  if (r.chance(80)) pkg.file("LICENSE", r.range(1050, 1150));
  if (r.chance(20)) pkg.file("CHANGELOG.md", r.range(500, 8192));
  if (r.chance(60)) pkg.file("index.js", small_size(r));
  if (r.chance(35)) pkg.file("index.d.ts", small_size(r));
  fill(pkg, r, r.skewed(1, 48), 3, js_name, small_size);
  // Only packages at nest 0 and 1 may nest, with a 7% chance each, so there are at most three
  // levels of node_modules.
  if (nest < 2 && r.chance(7)) node_modules(pkg, r, r.range(1, 6), nest + 1);
}

void node_modules(Dir& parent, Rng& r, std::uint64_t packages, int nest) {
  Dir modules = parent.sub("node_modules");
  Scopes scopes(modules);
  std::optional<Dir> bin;
  // Only the top-level node_modules gets the lock file and .bin; nested ones have neither, so bin
  // stays empty and no tool links are made there.
  if (nest == 0) {
    modules.file(".package-lock.json", r.skewed(8 * 1024, 512 * 1024));
    bin.emplace(modules.sub(".bin"));
  }
  for (std::uint64_t i = 0; i < packages; ++i) {
    npm_package(modules, scopes, r, nest);
    if (bin && r.chance(6)) {
      const std::string tool = compound(r, '-');
      // About 6% of packages add a tool link; its target is relative to .bin and names a package
      // folder after the tool.
      bin->symlink("../" + tool + "/bin/cli.js", tool);
    }
  }
}

// ---------------------------------------------------------------- python

void python_modules(Dir& folder, Rng& r, std::uint64_t modules, int depth) {
  // Every package folder gets __init__.py and its compiled twin, including folders with no other
  // modules.
  Dir compiled = folder.sub("__pycache__");
  folder.file("__init__.py", r.skewed(0, 8 * 1024));
  compiled.file("__init__.cpython-311.pyc", r.range(100, 4000));
  std::uint64_t here = modules;
  std::uint64_t subs = 0;
  // The same split as fill, but it needs more than 10 modules and allows up to 5 subfolders, one
  // per 10 modules.
  if (depth > 0 && modules > 10) {
    subs = r.range(1, std::min<std::uint64_t>(5, modules / 10));
    here = std::max<std::uint64_t>(1, modules * r.range(30, 70) / 100);
  }
  for (std::uint64_t i = 0; i < here; ++i) {
    const std::uint64_t size = r.skewed(0, 48 * 1024);
    const std::string py = folder.file(compound(r, '_') + ".py", size);
    // Built from the name file() actually used, minus ".py", so a renamed "x-2.py" gets
    // "x-2.cpython-311.pyc". Its size is three fifths of the source plus 100-600 bytes.
    compiled.file(py.substr(0, py.size() - 3) + ".cpython-311.pyc",
                  size * 3 / 5 + r.range(100, 600));
  }
  std::uint64_t rest = modules - here;
  for (std::uint64_t s = 0; s < subs; ++s) {
    const std::uint64_t share = s + 1 == subs ? rest : rest / (subs - s);
    rest -= share;
    Dir sub = folder.sub(compound(r, '_'));
    python_modules(sub, r, share, depth - 1);
  }
}

void python_package(Dir& site, Rng& r) {
  const std::string name = compound(r, '_');
  // The dist-info folder carries the drawn version, while the package folder beside it has the
  // bare name.
  Dir info = site.sub(name + "-" + version(r) + ".dist-info");
  info.file("METADATA", r.skewed(800, 40 * 1024));
  info.file("RECORD", r.skewed(300, 40 * 1024));
  info.file("WHEEL", r.range(90, 120));
  info.file("INSTALLER", 4);
  info.file("top_level.txt", name.size() + 1);
  if (r.chance(70)) info.file("LICENSE", r.range(1000, 12000));
  if (r.chance(25)) info.file("entry_points.txt", r.range(40, 400));
  Dir pkg = site.sub(name);
  python_modules(pkg, r, r.skewed(2, 160), 3);
  // Compiled extensions: the few big files of an environment.
  if (r.chance(4))
    pkg.file("_" + name + ".cpython-311-x86_64-linux-gnu.so", r.skewed(64 * 1024, 2 << 20));
}

// A virtual environment filling `env`.
void venv(Dir& env, Rng& r, std::uint64_t packages) {
  env.file("pyvenv.cfg", r.range(150, 300));
  env.file(".gitignore", 2);
  {
    // The braces close bin's descriptor before the rest of the environment is built.
    Dir bin = env.sub("bin");
    for (std::string_view script :
         {"activate", "activate.csh", "activate.fish", "Activate.ps1", "pip", "pip3", "pip3.11"}) {
      bin.file(script, r.range(230, 9000));
    }
    // python3 and python3.11 point at python, which points at an absolute path outside the tree;
    // lib64 below likewise points at lib.
    bin.symlink("/usr/bin/python3", "python");
    bin.symlink("python", "python3");
    bin.symlink("python", "python3.11");
    // One console script per five packages, rounded down.
    for (std::uint64_t i = 0, n = packages / 5; i < n; ++i)
      bin.file(compound(r, '-'), r.range(200, 300));
  }
  // Both Dirs are temporaries and are closed at once; only the folders remain.
  env.sub("include").sub("python3.11");
  Dir lib = env.sub("lib");
  env.symlink("lib", "lib64");
  Dir version_dir = lib.sub("python3.11");
  Dir site = version_dir.sub("site-packages");
  for (std::uint64_t i = 0; i < packages; ++i) python_package(site, r);
}

// ---------------------------------------------------------------- projects

void git(Dir& project, Rng& r) {
  Dir g = project.sub(".git");
  g.file("HEAD", 21);
  g.file("config", r.range(250, 600));
  g.file("description", 73);
  g.file("index", r.skewed(1024, 1 << 20));
  g.file("packed-refs", r.skewed(100, 20000));
  g.file("FETCH_HEAD", r.range(100, 2000));
  {
    Dir hooks = g.sub("hooks");
    for (std::string_view hook :
         {"applypatch-msg", "commit-msg", "fsmonitor-watchman", "post-update", "pre-applypatch",
          "pre-commit", "pre-merge-commit", "pre-push", "pre-rebase", "pre-receive",
          "prepare-commit-msg", "push-to-checkout", "update"}) {
      hooks.file(std::string(hook) + ".sample", r.range(400, 5000));
    }
  }
  g.sub("info").file("exclude", 240);
  {
    Dir logs = g.sub("logs");
    logs.file("HEAD", r.skewed(200, 200000));
    Dir refs = logs.sub("refs");
    refs.sub("heads").file("main", r.skewed(200, 100000));
    refs.sub("remotes").sub("origin").file("HEAD", r.range(150, 300));
  }
  {
    Dir refs = g.sub("refs");
    Dir heads = refs.sub("heads");
    heads.file("main", 41);
    // main plus 0 to 7 more branches, all the same size.
    for (std::uint64_t i = 0, n = r.below(8); i < n; ++i) heads.file(compound(r, '-'), 41);
    refs.sub("tags");
    refs.sub("remotes").sub("origin").file("HEAD", 32);
  }
  Dir objects = g.sub("objects");
  objects.sub("info");
  {
    Dir pack = objects.sub("pack");
    for (std::uint64_t i = 0, n = r.range(1, 3); i < n; ++i) {
      const std::string id = "pack-" + hex(r, 40);
      const std::uint64_t size = r.skewed(16 * 1024, 2 << 20);
      pack.file(id + ".pack", size);
      pack.file(id + ".idx", size / 24 + 1100);
    }
  }
  // Each loose object is filed under its first two hex digits, with the other 38 as the file name;
  // ensure makes each shared two-digit folder only once.
  for (std::uint64_t i = 0, n = r.skewed(10, 2000); i < n; ++i) {
    const std::string id = hex(r, 40);
    objects.ensure(id.substr(0, 2));
    objects.file(id.substr(0, 2) + "/" + id.substr(2), r.skewed(30, 40 * 1024));
  }
}

// At most five levels deep, with source-style names and sizes.
void project_sources(Dir& project, Rng& r, std::string_view folder, std::uint64_t files) {
  Dir src = project.sub(folder);
  fill(src, r, files, 5, source_name, source_size);
}

void node_project(Dir& p, Rng& r) {
  p.file("package.json", r.range(600, 4000));
  p.file("package-lock.json", r.skewed(20 * 1024, 600 * 1024));
  if (r.chance(40)) p.file("tsconfig.json", r.range(300, 2000));
  project_sources(p, r, "src", r.skewed(20, 500));
  if (r.chance(50)) project_sources(p, r, "test", r.skewed(5, 120));
  if (r.chance(30)) {
    Dir dist = p.sub("dist");
    fill(dist, r, r.skewed(5, 200), 3, js_name, source_size);
  }
  // skewed(100, 1200) makes bit lengths 7 to 11 equally likely, so 100-127, 128-255, 256-511,
  // 512-1023 and 1024-1200 packages each come up about a fifth of the time.
  node_modules(p, r, r.skewed(100, 1200), 0);
}

void monorepo(Dir& p, Rng& r) {
  p.file("package.json", r.range(600, 4000));
  p.file("pnpm-workspace.yaml", r.range(40, 200));
  p.file("package-lock.json", r.skewed(100 * 1024, 1 << 20));
  // The workspace root holds the full node_modules. Each member gets a small one at nest 1, so
  // members have no lock file or .bin.
  node_modules(p, r, r.skewed(300, 1200), 0);
  Dir packages = p.sub("packages");
  for (std::uint64_t i = 0, n = r.range(3, 12); i < n; ++i) {
    Dir member = packages.sub(compound(r, '-'));
    member.file("package.json", r.range(400, 3000));
    member.file("README.md", r.range(100, 6000));
    project_sources(member, r, "src", r.skewed(5, 300));
    if (r.chance(50)) {
      Dir dist = member.sub("dist");
      fill(dist, r, r.skewed(5, 100), 2, js_name, source_size);
    }
    node_modules(member, r, r.skewed(3, 60), 1);
  }
}

void python_project(Dir& p, Rng& r) {
  p.file("pyproject.toml", r.range(400, 4000));
  if (r.chance(50)) p.file("requirements.txt", r.range(50, 2000));
  {
    Dir src = p.sub("src");
    Dir pkg = src.sub(compound(r, '_'));
    python_modules(pkg, r, r.skewed(5, 300), 4);
  }
  {
    Dir tests = p.sub("tests");
    python_modules(tests, r, r.skewed(3, 80), 2);
  }
  {
    Dir env = p.sub(".venv");
    venv(env, r, r.skewed(20, 160));
  }
  if (r.chance(50)) {
    // mypy's cache: two small files per module, in a tree like the sources'.
    Dir cache = p.sub(".mypy_cache");
    cache.file("CACHEDIR.TAG", 190);
    Dir version_dir = cache.sub("3.11");
    // The .data.json or .meta.json ending is a coin toss per file, so the two kinds are not made
    // in matched pairs.
    fill(
        version_dir, r, r.skewed(100, 3000), 4,
        [](Rng& rr) { return compound(rr, '_') + (rr.chance(50) ? ".data.json" : ".meta.json"); },
        [](Rng& rr) { return rr.skewed(200, 64 * 1024); });
  }
  if (r.chance(50)) {
    Dir cache = p.sub(".pytest_cache");
    cache.file("README.md", 302);
    cache.file(".gitignore", 37);
    Dir v = cache.sub("v");
    Dir c = v.sub("cache");
    c.file("nodeids", r.range(100, 30000));
    c.file("lastfailed", r.range(2, 2000));
  }
}

void rust_project(Dir& p, Rng& r) {
  p.file("Cargo.toml", r.range(300, 3000));
  p.file("Cargo.lock", r.skewed(2000, 200000));
  project_sources(p, r, "src", r.skewed(5, 200));
  Dir target = p.sub("target");
  target.file("CACHEDIR.TAG", 177);
  target.file(".rustc_info.json", r.range(1000, 2000));
  Dir debug = target.sub("debug");
  // One crate count drives deps, .fingerprint and build, so those folders stay in proportion;
  // build gets one folder per six crates.
  const std::uint64_t crates = r.skewed(30, 250);
  {
    Dir deps = debug.sub("deps");
    for (std::uint64_t i = 0; i < crates; ++i) {
      const std::string stem = "lib" + compound(r, '_') + "-" + hex(r, 16);
      deps.file(stem + ".rlib", r.skewed(8 * 1024, 1 << 20));
      deps.file(stem + ".rmeta", r.skewed(4 * 1024, 512 * 1024));
      // substr(3) drops the "lib" prefix for the dep-info file.
      deps.file(stem.substr(3) + ".d", r.range(200, 6000));
    }
  }
  {
    Dir fingerprint = debug.sub(".fingerprint");
    for (std::uint64_t i = 0; i < crates; ++i) {
      Dir crate = fingerprint.sub(compound(r, '-') + "-" + hex(r, 16));
      crate.file("invoked.timestamp", 48);
      crate.file("lib-" + word(r), 16);
      crate.file("lib-" + word(r) + ".json", r.range(300, 900));
      crate.file("dep-lib-" + word(r), r.range(20, 2000));
    }
  }
  {
    Dir build = debug.sub("build");
    for (std::uint64_t i = 0, n = crates / 6; i < n; ++i) {
      Dir crate = build.sub(compound(r, '-') + "-" + hex(r, 16));
      crate.file("output", r.range(0, 3000));
      crate.file("root-output", r.range(60, 200));
      crate.file("stderr", 0);
      Dir out = crate.sub("out");
      fill(out, r, r.skewed(0, 20), 1, source_name, source_size);
    }
  }
  {
    Dir incremental = debug.sub("incremental");
    for (std::uint64_t i = 0, n = r.range(1, 4); i < n; ++i) {
      Dir session = incremental.sub(compound(r, '_') + "-" + hex(r, 13));
      Dir state = session.sub("s-" + hex(r, 10) + "-" + hex(r, 13) + "-working");
      // Depth 0 puts every object file flat in the one folder.
      fill(
          state, r, r.skewed(20, 400), 0, [](Rng& rr) { return hex(rr, 12) + ".o"; },
          [](Rng& rr) { return rr.skewed(1024, 256 * 1024); });
    }
  }
}

void cpp_project(Dir& p, Rng& r) {
  p.file("CMakeLists.txt", r.range(300, 6000));
  if (r.chance(50)) p.file("CMakePresets.json", r.range(300, 3000));
  // include gets half as many files as src, and each CMake target folder gets half plus one.
  const std::uint64_t sources = r.skewed(20, 400);
  project_sources(p, r, "src", sources);
  project_sources(p, r, "include", sources / 2);
  Dir build = p.sub("build");
  build.file("CMakeCache.txt", r.range(20000, 60000));
  build.file("build.ninja", r.skewed(20000, 2 << 20));
  build.file("compile_commands.json", r.skewed(5000, 1 << 20));
  // The built binary, under a random word, is 200 KiB to 8 MiB.
  build.file(word(r), r.skewed(200 * 1024, 8 << 20));
  Dir cmake_files = build.sub("CMakeFiles");
  for (std::uint64_t t = 0, targets = r.range(1, 8); t < targets; ++t) {
    Dir target = cmake_files.sub(compound(r, '_') + ".dir");
    fill(
        target, r, sources / 2 + 1, 2, [](Rng& rr) { return compound(rr, '_') + ".cpp.o"; },
        [](Rng& rr) { return rr.skewed(2048, 256 * 1024); });
  }
}

enum class Kind { node, monorepo, python, rust, cpp };

// Every project first gets the common files and a .git, then the files of its kind.
void project(Dir& p, Rng& r, Kind kind) {
  p.file("README.md", r.range(100, 20000));
  p.file(".gitignore", r.range(20, 2000));
  if (r.chance(60)) p.file("LICENSE", r.range(1000, 12000));
  git(p, r);
  switch (kind) {
    case Kind::node:
      node_project(p, r);
      break;
    case Kind::monorepo:
      monorepo(p, r);
      break;
    case Kind::python:
      python_project(p, r);
      break;
    case Kind::rust:
      rust_project(p, r);
      break;
    case Kind::cpp:
      cpp_project(p, r);
      break;
  }
}

// Folder chains `levels` deep with a small file on each level. With 20-byte
// names, 200 levels pass PATH_MAX, which a walker must still get through.
void chain(Dir& base, Rng& r, std::uint64_t levels) {
  // Each level opens the next one by a short relative name through its own descriptor. No call
  // ever sees the full path, so PATH_MAX does not limit the depth.
  Dir at = base.sub("deep-" + std::to_string(levels));
  for (std::uint64_t level = 0; level < levels; ++level) {
    // "level-" plus four digits, a dash and eight hex digits is 19 characters, which fits the
    // 32-byte buffer for levels below 10000.
    char name[32];
    std::snprintf(name, sizeof name, "level-%04llu-%s", static_cast<unsigned long long>(level),
                  hex(r, 8).c_str());
    Dir next = at.sub(name);
    at.file("notes.txt", small_size(r));
    // Move assignment swaps, so the folder just left is closed when next goes out of scope. At
    // most two descriptors are open, however deep the chain.
    at = std::move(next);
  }
  at.file("bottom.txt", 1234);
}

// ---------------------------------------------------------------- caches

// `count` files at `levels` one-hex-digit-per-level folders, like pip's HTTP
// cache (a/b/c/d/e/hash).
template <class Size>
void hex_fanout(Dir& base, Rng& r, std::uint64_t count, int levels, int name_digits, Size&& size) {
  // With 5 levels and 56 digits the path is a/b/c/d/e/<56 digits>. The folders take the id's first
  // digits, so the file name repeats them.
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string id = hex(r, name_digits);
    std::string path;
    for (int l = 0; l < levels; ++l) {
      if (l) path += '/';
      path += id[static_cast<std::size_t>(l)];
      // Each prefix is ensured in order because mkdirat needs the parent to exist; name_digits
      // must be at least levels.
      base.ensure(path);
    }
    base.file(path + "/" + id, size(r));
  }
}

// npm's content-addressed cache: xx/yy/rest-of-hash.
template <class Size>
void cacache(Dir& base, Rng& r, std::uint64_t count, int digits, Size&& size) {
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string id = hex(r, digits);
    // Two levels of two digits each, with the file named by the rest, so 128 digits leave a
    // 124-digit name.
    base.ensure(id.substr(0, 2));
    base.ensure(id.substr(0, 2) + "/" + id.substr(2, 2));
    base.file(id.substr(0, 2) + "/" + id.substr(2, 2) + "/" + id.substr(4), size(r));
  }
}

void go_build_cache(Dir& cache, Rng& r, std::uint64_t count) {
  cache.file("README", 380);
  cache.file("trim.txt", 10);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string id = hex(r, 64);
    cache.ensure(id.substr(0, 2));
    // Half the entries end in -a and half in -d. The size is drawn separately: 160-180 bytes or up
    // to 128 KiB, at even odds.
    cache.file(id.substr(0, 2) + "/" + id + (r.chance(50) ? "-a" : "-d"),
               r.chance(50) ? r.range(160, 180) : r.skewed(0, 128 * 1024));
  }
}

void firefox_cache(Dir& profile, Rng& r, std::uint64_t entries) {
  Dir cache = profile.sub("cache2");
  cache.file("index", entries * 41 + 20);
  cache.sub("doomed");
  Dir e = cache.sub("entries");  // one big flat folder
  for (std::uint64_t i = 0; i < entries; ++i) e.file(hex(r, 40), r.skewed(100, 128 * 1024));
}

// Yarn 1's cache: one folder per package version, each holding the unpacked package.
void yarn_cache(Dir& cache, Rng& r, std::uint64_t packages) {
  Dir v6 = cache.sub("v6");
  v6.sub(".tmp");
  for (std::uint64_t i = 0; i < packages; ++i) {
    const std::string name = compound(r, '-');
    Dir entry = v6.sub("npm-" + name + "-" + version(r) + "-" + hex(r, 40) + "-integrity");
    Dir modules = entry.sub("node_modules");
    Dir pkg = modules.sub(name);
    pkg.file(".yarn-metadata.json", r.range(1000, 20000));
    pkg.file(".yarn-tarball.tgz", r.skewed(1024, 256 * 1024));
    pkg.file("package.json", r.range(300, 4000));
    fill(pkg, r, r.skewed(1, 64), 3, js_name, small_size);
  }
}

// The pnpm store and projects whose node_modules hard-link into it:
// node_modules/.pnpm/NAME@VERSION/node_modules/NAME holds the links, and
// node_modules/NAME is a symbolic link to that folder.
struct StorePackage {
  std::string name;
  std::string version;
  std::vector<std::pair<std::string, std::string>> files;  // store path, name in the package
};

void pnpm(Dir& pnpm_dir, Dir& projects, Rng& r, std::uint64_t store_packages,
          std::uint64_t project_count) {
  Dir store = pnpm_dir.sub("store");
  Dir v3 = store.sub("v3");
  Dir files = v3.sub("files");
  // Store files are written once here and only linked from the projects below, so their bytes
  // count once toward written, while every link adds to hard_links.
  std::vector<StorePackage> packages(store_packages);
  for (StorePackage& p : packages) {
    p.name = compound(r, '-');
    p.version = version(r);
    // At least four files per package: the three named ones below and at least one script.
    const std::uint64_t n = 3 + r.skewed(1, 40);
    for (std::uint64_t i = 0; i < n; ++i) {
      const std::string id = hex(r, 64);
      files.ensure(id.substr(0, 2));
      // The returned store path, numbered if it had to be, is what the links point at later.
      const std::string path = files.file(id.substr(0, 2) + "/" + id.substr(2), small_size(r));
      std::string as = i == 0   ? "package.json"
                       : i == 1 ? "README.md"
                       : i == 2 ? "LICENSE"
                                : js_name(r);
      p.files.emplace_back(path, std::move(as));
    }
  }
  for (std::uint64_t k = 0; k < project_count; ++k) {
    Dir p = projects.sub("pnpm-" + compound(r, '-'));
    p.file("package.json", r.range(600, 4000));
    p.file("pnpm-lock.yaml", r.skewed(20 * 1024, 400 * 1024));
    project_sources(p, r, "src", r.skewed(20, 300));
    git(p, r);
    Dir modules = p.sub("node_modules");
    Dir virtual_store = modules.sub(".pnpm");
    modules.file(".modules.yaml", r.range(1000, 8000));
    std::set<std::string> linked;
    for (const StorePackage& sp : packages) {
      // Each project links about 60% of the store's packages, with a fresh draw per package and
      // per project.
      if (!r.chance(60)) continue;
      const std::string id = sp.name + "@" + sp.version;
      Dir slot = virtual_store.sub(id);
      Dir inner = slot.sub("node_modules");
      Dir pkg = inner.sub(sp.name);
      std::optional<Dir> lib;
      for (std::size_t i = 0; i < sp.files.size(); ++i) {
        // The first four files go in the package folder itself; the rest go in a lib folder made
        // on first need.
        if (i < 4) {
          pkg.hard_link(files, sp.files[i].first, sp.files[i].second);
        } else {
          if (!lib) lib.emplace(pkg.sub("lib"));
          lib->hard_link(files, sp.files[i].first, sp.files[i].second);
        }
      }
      // Two store packages can share a name with different versions. Only the first gets the
      // top-level link, so node_modules/NAME is never numbered.
      if (linked.insert(sp.name).second) {
        modules.symlink(".pnpm/" + id + "/node_modules/" + sp.name, sp.name);
      }
    }
  }
}

// ---------------------------------------------------------------- the rest

void vscode_extension(Dir& ext, Rng& r) {
  ext.file("package.json", r.range(2000, 60000));
  ext.file("README.md", r.range(500, 30000));
  ext.file("CHANGELOG.md", r.range(500, 30000));
  ext.file(".vsixmanifest", r.range(1000, 3000));
  Dir out = ext.sub(r.chance(50) ? "out" : "dist");
  fill(out, r, r.skewed(10, 400), 4, js_name, source_size);
  // About 60% of extensions ship their own node_modules at nest 1, so without a lock file or .bin.
  if (r.chance(60)) node_modules(ext, r, r.skewed(1, 80), 1);
}

void cargo_registry(Dir& registry, Rng& r, std::uint64_t crates) {
  // cache and src use the same index folder name.
  const std::string index = "index.crates.io-" + hex(r, 16);
  Dir cache = registry.sub("cache").sub(index);
  Dir src = registry.sub("src").sub(index);
  for (std::uint64_t i = 0; i < crates; ++i) {
    const std::string id = compound(r, '-') + "-" + version(r);
    cache.file(id + ".crate", r.skewed(4 * 1024, 512 * 1024));
    Dir crate = src.sub(id);
    crate.file("Cargo.toml", r.range(500, 4000));
    crate.file("Cargo.toml.orig", r.range(500, 4000));
    crate.file(".cargo_vcs_info.json", r.range(80, 120));
    if (r.chance(80)) crate.file("README.md", r.range(500, 20000));
    if (r.chance(50)) crate.file("LICENSE-MIT", r.range(1000, 1100));
    Dir code = crate.sub("src");
    fill(
        code, r, r.skewed(1, 120), 3, [](Rng& rr) { return compound(rr, '_') + ".rs"; },
        source_size);
  }
}

void go_modules(Dir& mod, Rng& r, std::uint64_t modules) {
  Dir host = mod.sub("github.com");
  for (std::uint64_t i = 0; i < modules; ++i) {
    // Each module gets its own org folder, named by a word plus four hex digits.
    Dir org = host.sub(word(r) + "-" + hex(r, 4));
    Dir m = org.sub(compound(r, '-') + "@v" + version(r));
    m.file("go.mod", r.range(100, 3000));
    m.file("go.sum", r.skewed(100, 60000));
    m.file("LICENSE", r.range(1000, 12000));
    fill(
        m, r, r.skewed(2, 200), 4,
        [](Rng& rr) { return compound(rr, '_') + (rr.chance(25) ? "_test.go" : ".go"); },
        source_size);
  }
}

void config(Dir& cfg, Rng& r) {
  for (int i = 0; i < 30; ++i) {
    Dir app = cfg.sub(word(r));
    fill(
        app, r, r.skewed(1, 40), 2, [](Rng& rr) { return compound(rr, '-') + ".conf"; },
        [](Rng& rr) { return rr.skewed(0, 16 * 1024); });
  }
  Dir code = cfg.sub("Code");
  Dir user = code.sub("User");
  user.file("settings.json", r.range(200, 8000));
  Dir storage = user.sub("workspaceStorage");
  // 150 workspace folders under 32-digit hex names.
  for (int i = 0; i < 150; ++i) {
    Dir ws = storage.sub(hex(r, 32));
    ws.file("workspace.json", r.range(60, 200));
    ws.file("state.vscdb", r.skewed(8 * 1024, 1 << 20));
  }
}

void documents(Dir& docs, Rng& r, std::uint64_t files) {
  static constexpr auto kExt = std::to_array<std::string_view>(
      {".pdf", ".docx", ".xlsx", ".odt", ".txt", ".md", ".pptx", ".csv"});
  fill(
      docs, r, files, 4, [](Rng& rr) { return compound(rr, ' ') + std::string(rr.pick(kExt)); },
      [](Rng& rr) { return rr.skewed(512, 1 << 20); });
}

void pictures(Dir& pics, Rng& r, std::uint64_t photos) {
  // Nine years of twelve months makes 108 folders, each holding photos / 108 photos, rounded down.
  // So 200 at scale 1 gives one per month, and a total below 108 gives none.
  for (int year = 2016; year <= 2024; ++year) {
    Dir y = pics.sub(std::to_string(year));
    for (int month = 1; month <= 12; ++month) {
      char name[8];
      std::snprintf(name, sizeof name, "%02d", month);
      Dir m = y.sub(name);
      for (std::uint64_t i = 0, n = photos / 108; i < n; ++i) {
        // Random four-digit names can repeat within a month; a repeat is numbered, as in
        // IMG_1234-2.jpg.
        m.file("IMG_" + std::to_string(r.range(1000, 9999)) + ".jpg",
               r.skewed(200 * 1024, 4 << 20));
      }
    }
  }
}

void downloads(Dir& dl, Rng& r, std::uint64_t files) {
  static constexpr auto kExt =
      std::to_array<std::string_view>({".pdf", ".zip", ".deb", ".tar.gz", ".png", ".txt"});
  for (std::uint64_t i = 0; i < files; ++i) {
    dl.file(compound(r, '_') + std::string(r.pick(kExt)), r.skewed(100, 4 << 20));
  }
  // These sizes do not scale with SCALE. They are reserved with fallocate, so they count toward
  // reserved and not written.
  dl.reserved("debian-12.5.0-amd64-DVD-1.iso", 1'000'000'000);
  dl.reserved("android-studio-2024.1.1-linux.tar.gz", 420'000'000);
  dl.reserved("dataset-2023.tar.zst", 260'000'000);
  dl.reserved("recording.mkv", 150'000'000);
  dl.reserved("firmware-bundle.zip", 100'000'000);
}

void virtual_machines(Dir& vms, Rng& r) {
  Dir dev = vms.sub("dev");
  dev.reserved("dev.vdi", 850'000'000);
  dev.file("dev.vbox", r.range(5000, 9000));
  Dir logs = dev.sub("Logs");
  for (int i = 0; i < 4; ++i)
    logs.file("VBox.log" + (i ? "." + std::to_string(i) : ""), r.skewed(20000, 300000));
  // Long on paper, a few megabytes on disk: only blocks may be counted.
  vms.sparse("scratch.img", std::uint64_t{8} << 30, 4 << 20);
}

void trash(Dir& t, Rng& r, std::uint64_t items) {
  Dir files = t.sub("files");
  Dir info = t.sub("info");
  for (std::uint64_t i = 0; i < items; ++i) {
    // The .trashinfo takes the name the file actually got, so each one matches its file.
    const std::string name = files.file(compound(r, '_') + ".txt", r.skewed(0, 512 * 1024));
    info.file(name + ".trashinfo", r.range(80, 200));
  }
}

// ---------------------------------------------------------------- driver

struct Job {
  // Points into the Plan's kept deque, whose elements stay in place until the workers are done.
  Dir* root;  // the job's own folder, made before any job runs
  // Called with the job's own folder and a stream numbered by the job's index, whichever thread
  // runs it.
  std::function<void(Dir&, Rng&)> run;
};

class Plan {
 public:
  explicit Plan(double scale) : scale_(scale) {}

  // `n` at scale 1; never below one.
  std::uint64_t n(double base) const {
    // llround of base times scale, and at least 1: n(70) is 70 at scale 1, 140 at scale 2 and 1 at
    // scale 0.001.
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(base * scale_)));
  }

  // A deque, so the references handed out stay valid as more folders are kept; they live until
  // main returns, after every worker has finished.
  Dir& keep(Dir dir) { return kept_.emplace_back(std::move(dir)); }

  // The order in which jobs are added fixes each job's index, and so the stream it draws from.
  void add(Dir& root, std::function<void(Dir&, Rng&)> run) {
    jobs_.push_back({&root, std::move(run)});
  }

  const std::vector<Job>& jobs() const { return jobs_; }

 private:
  double scale_;
  std::deque<Dir> kept_;
  std::vector<Job> jobs_;
};

void plan_home(Dir& home, Plan& plan) {
  // Everything drawn here happens on the main thread in a fixed order, so folder names and project
  // kinds are the same on every run.
  Rng r(kSeed, 0);  // for choices made here, before the jobs

  // Projects first: they are the biggest jobs, and starting them early keeps
  // the end of the run from waiting on one of them.
  Dir& projects = plan.keep(home.sub("projects"));
  Dir& work = plan.keep(projects.sub("work"));
  // Ten places in all: personal, oss, and each client's folder and its archive.
  std::vector<Dir*> places = {&plan.keep(projects.sub("personal")),
                              &plan.keep(projects.sub("oss"))};
  for (std::string_view client : {"acme", "globex", "initech", "umbrella"}) {
    Dir& c = plan.keep(work.sub(client));
    places.push_back(&c);
    places.push_back(&plan.keep(c.sub("archive")));
  }
  for (std::uint64_t i = 0, count = plan.n(70); i < count; ++i) {
    const auto u = r.below(100);
    // One draw of 0..99 picks the kind: 52% node, 8% monorepo, 20% python, 10% rust, 10% cpp.
    const Kind kind = u < 52   ? Kind::node
                      : u < 60 ? Kind::monorepo
                      : u < 80 ? Kind::python
                      : u < 90 ? Kind::rust
                               : Kind::cpp;
    Dir& place = *places[r.below(places.size())];
    Dir& p = plan.keep(place.sub(compound(r, '-')));
    // The kind is captured by value; the job's own stream decides everything inside the project.
    plan.add(p, [kind](Dir& d, Rng& rr) { project(d, rr, kind); });
  }

  Dir& local = plan.keep(home.sub(".local"));
  Dir& share = plan.keep(local.sub("share"));
  Dir& pnpm_projects = plan.keep(projects.sub("pnpm"));
  // This job also creates the pnpm projects under projects/pnpm, a folder no other job writes to.
  plan.add(plan.keep(share.sub("pnpm")), [&plan, &pnpm_projects](Dir& d, Rng& rr) {
    pnpm(d, pnpm_projects, rr, plan.n(1500), plan.n(3));
  });
  plan.add(plan.keep(share.sub("Trash")), [&plan](Dir& d, Rng& rr) { trash(d, rr, plan.n(400)); });
  Dir& pipx = plan.keep(plan.keep(local.sub("pipx")).sub("venvs"));
  for (std::uint64_t i = 0, count = plan.n(6); i < count; ++i) {
    plan.add(plan.keep(pipx.sub(compound(r, '-'))),
             [](Dir& d, Rng& rr) { venv(d, rr, rr.skewed(5, 60)); });
  }

  Dir& cache = plan.keep(home.sub(".cache"));
  plan.add(plan.keep(cache.sub("go-build")),
           [&plan](Dir& d, Rng& rr) { go_build_cache(d, rr, plan.n(20000)); });
  {
    Dir& pip = plan.keep(cache.sub("pip"));
    plan.add(plan.keep(pip.sub("http-v2")), [&plan](Dir& d, Rng& rr) {
      hex_fanout(d, rr, plan.n(2500), 5, 56, [](Rng& x) { return x.skewed(300, 128 * 1024); });
    });
  }
  {
    Dir& mozilla = plan.keep(cache.sub("mozilla"));
    Dir& firefox = plan.keep(mozilla.sub("firefox"));
    plan.add(plan.keep(firefox.sub("k2x8d3f1.default-release")),
             [&plan](Dir& d, Rng& rr) { firefox_cache(d, rr, plan.n(6000)); });
  }
  {
    Dir& thumbnails = plan.keep(cache.sub("thumbnails"));
    // The job's root is thumbnails itself; its three size folders are made inside the job.
    plan.add(thumbnails, [&plan](Dir& d, Rng& rr) {
      for (std::string_view size : {"normal", "large", "x-large"}) {
        Dir s = d.sub(size);
        for (std::uint64_t i = 0, n = plan.n(1200); i < n; ++i)
          s.file(hex(rr, 32) + ".png", rr.skewed(2048, 96 * 1024));
      }
    });
  }
  plan.add(plan.keep(cache.sub("yarn")),
           [&plan](Dir& d, Rng& rr) { yarn_cache(d, rr, plan.n(1200)); });
  {
    Dir& jetbrains = plan.keep(cache.sub("JetBrains"));
    plan.add(plan.keep(jetbrains.sub("IntelliJIdea2024.1")), [&plan](Dir& d, Rng& rr) {
      for (std::string_view part : {"index", "caches", "log", "tmp"}) {
        Dir p = d.sub(part);
        fill(
            p, rr, plan.n(300), 3, [](Rng& x) { return compound(x, '_') + ".dat"; },
            [](Rng& x) { return x.skewed(64, 512 * 1024); });
      }
    });
  }

  {
    Dir& npm = plan.keep(home.sub(".npm"));
    Dir& cacache_dir = plan.keep(npm.sub("_cacache"));
    Dir& content = plan.keep(plan.keep(cacache_dir.sub("content-v2")).sub("sha512"));
    // Content entries use 128 hex digits and index entries 64, both under xx/yy fan-outs.
    plan.add(content, [&plan](Dir& d, Rng& rr) {
      cacache(d, rr, plan.n(20000), 128, [](Rng& x) { return x.skewed(200, 32 * 1024); });
    });
    plan.add(plan.keep(cacache_dir.sub("index-v5")), [&plan](Dir& d, Rng& rr) {
      cacache(d, rr, plan.n(20000), 64, [](Rng& x) { return x.range(300, 1200); });
    });
    // Kept only so the empty tmp folder exists; no job writes to it.
    plan.keep(cacache_dir.sub("tmp"));
  }

  Dir& vscode = plan.keep(home.sub(".vscode"));
  Dir& extensions = plan.keep(vscode.sub("extensions"));
  for (std::uint64_t i = 0, count = plan.n(40); i < count; ++i) {
    // vscode_extension is passed as it is, since its signature matches a job's.
    plan.add(plan.keep(extensions.sub(word(r) + "." + compound(r, '-') + "-" + version(r))),
             vscode_extension);
  }
  Dir& cargo = plan.keep(home.sub(".cargo"));
  plan.add(plan.keep(cargo.sub("registry")),
           [&plan](Dir& d, Rng& rr) { cargo_registry(d, rr, plan.n(250)); });
  Dir& go = plan.keep(home.sub("go"));
  Dir& gopkg = plan.keep(go.sub("pkg"));
  plan.add(plan.keep(gopkg.sub("mod")),
           [&plan](Dir& d, Rng& rr) { go_modules(d, rr, plan.n(200)); });
  plan.add(plan.keep(home.sub(".config")), [](Dir& d, Rng& rr) { config(d, rr); });
  plan.add(plan.keep(home.sub("Documents")),
           [&plan](Dir& d, Rng& rr) { documents(d, rr, plan.n(1500)); });
  plan.add(plan.keep(home.sub("Pictures")),
           [&plan](Dir& d, Rng& rr) { pictures(d, rr, plan.n(200)); });
  plan.add(plan.keep(home.sub("Downloads")),
           [&plan](Dir& d, Rng& rr) { downloads(d, rr, plan.n(200)); });
  plan.add(plan.keep(home.sub("VirtualBox VMs")), [](Dir& d, Rng& rr) { virtual_machines(d, rr); });
  Dir& scratch = plan.keep(projects.sub("scratch"));
  // Three jobs share the scratch folder, and each makes its own deep-N folder; the 260-level chain
  // passes PATH_MAX.
  for (std::uint64_t levels : {48, 120, 260}) {
    plan.add(scratch, [levels](Dir& d, Rng& rr) { chain(d, rr, levels); });
  }
  // These are made on the main thread, directly in OUT, before any worker starts.
  home.file(".bashrc", 3771);
  home.file(".profile", 807);
  home.file(".bash_history", 48211);
  home.file(".gitconfig", 312);
  home.symlink("projects/oss", "oss");
  // The target is an absolute path outside OUT, unlike oss, which points at a folder inside the
  // tree.
  home.symlink("/nonexistent/target", "dangling");
}

// A missing OUT is created along with its parents; one that already exists must be an empty
// folder.
bool usable_output(const std::filesystem::path& out) {
  std::error_code ec;
  if (!std::filesystem::exists(out, ec)) return std::filesystem::create_directories(out, ec);
  return std::filesystem::is_directory(out, ec) && std::filesystem::is_empty(out, ec);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_home_tree OUT [SCALE]\n");
    return 2;
  }
  double scale = 1.0;
  if (argc == 3) {
    const std::string_view text = argv[2];
    // The whole argument must parse, so "2x" is rejected; the negated range test also rejects NaN.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (ec != std::errc() || end != text.data() + text.size() || !(scale > 0 && scale <= 100)) {
      std::fprintf(stderr, "make_home_tree: SCALE must be a number in (0, 100]\n");
      return 2;
    }
  }
  if (!usable_output(argv[1])) {
    std::fprintf(stderr, "make_home_tree: %s must be a missing or empty folder\n", argv[1]);
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  // The root descriptor. Every later path is opened relative to it, and home closes it when main
  // returns.
  const int fd = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail("open", argv[1]);
  Dir home(fd);
  // Builds the shared bytes before the plan and before any thread starts.
  chunk();
  Plan plan(scale);
  plan_home(home, plan);

  // Creating files mostly waits on the file system's locks and journal, so a
  // few threads more than cores still help.
  const unsigned threads = std::max(4u, 2 * std::thread::hardware_concurrency());
  // Each worker claims the next job index from this counter. There are at least 4 threads, or
  // twice the cores, which also covers hardware_concurrency reporting 0.
  std::atomic<std::size_t> next{0};
  {
    // jthreads join when this block ends, so the totals below are read only after every job has
    // finished.
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        // The stream is the job's index plus one, not the thread's, so which thread runs a job
        // changes nothing.
        for (std::size_t i; (i = next++) < plan.jobs().size();) {
          Rng r(kSeed, i + 1);
          plan.jobs()[i].run(*plan.jobs()[i].root, r);
        }
      });
    }
  }
  // The time covers the plan and all jobs, counted from just after the arguments were checked.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Sizes are printed in decimal megabytes.
  std::printf(
      "files %llu (plus %llu hard links), folders %llu, symbolic links %llu\n"
      "written %.1f MB, reserved %.1f MB, %.1f s on %u threads\n",
      static_cast<unsigned long long>(totals.files.load()),
      static_cast<unsigned long long>(totals.hard_links.load()),
      static_cast<unsigned long long>(totals.folders.load()),
      static_cast<unsigned long long>(totals.symlinks.load()),
      static_cast<double>(totals.written.load()) / 1e6,
      static_cast<double>(totals.reserved.load()) / 1e6, seconds, threads);
  return 0;
}
