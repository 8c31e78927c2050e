// The developer rules of the junk inventory: build products recognised by the
// project file beside them, caches and toolchains found where each tool's
// own variables put them, and every byte counted once. The build products
// are made by the real tools where they are installed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../core/src/analysis/junk/junk_rules.h"
#include "../../core/src/analysis/junk/locations.h"
#include "../../core/src/analysis/junk/tool_folder_variables.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/junk_home.h"
#include "support/temp_tree.h"
#include "tessarine/junk_inventory.h"
#include "tessarine/state_db.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;
using testing::EnvGuard;
using testing::TempTree;

IndexQueryFn no_index() {
  return index_from_lists(
      [](const IndexQuery&) -> Result<std::vector<IndexHit>> { return std::vector<IndexHit>{}; });
}

using testing::find_item;
using testing::item_paths;

// Which rule lists `path`, or "" when none does.
std::string rule_of(const JunkReport& report, const std::string& path) {
  for (const JunkItem& item : report.items) {
    for (const PathSize& hit : item.top_paths) {
      if (hit.path == path) return item.rule;
    }
  }
  return "";
}

// What the file system allocated for the regular files below `root`, each
// link to a file counted, as the inventory measures.
std::int64_t allocated_below(const std::string& root) {
  std::int64_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat st;
    if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      total += static_cast<std::int64_t>(st.st_blocks) * 512;
    }
  }
  return total;
}

class DevJunkTest : public testing::JunkHome {
 protected:
  JunkReport run() { return junk_inventory(no_index(), Lang::en, discard_progress(), 0, 0); }
};

TEST_F(DevJunkTest, BuildFoldersCountOnlyBesideTheirProjectFile) {
  struct Case {
    const char* folder;  // holds a file, so that it measures more than 0
    const char* marker;  // a file made beside or inside it; "" for none
    const char* rule;    // the rule that lists it; "" for none
  } cases[] = {
      {"rs/target", "rs/Cargo.toml", "build_target"},
      {"mvn/target", "mvn/pom.xml", "build_target"},
      {"bare/target", "", ""},
      {"deep/sub/target", "deep/Cargo.toml", ""},  // the marker is in the parent's parent
      {"dirmark/target", "", ""},                  // Cargo.toml there is a folder
      {"gr/build", "gr/build.gradle.kts", "gradle_build"},
      {"gr/.gradle", "", "gradle_build"},   // beside the same build file
      {"js/build", "js/package.json", ""},  // package.json says nothing of build
      {"js/.next", "", "js_build_cache"},
      {"nojs/.next", "", ""},
      {"cm/build-release", "cm/build-release/CMakeCache.txt", "cmake_build"},
      {"cm/out", "cm/out/CMakeCache.txt", "cmake_build"},  // any name, known from inside
      {"cm/build", "", ""},                                // no cache inside
      {"py/pkg/__pycache__", "", "python_caches"},
      {"py/.mypy_cache", "", "python_caches"},
      {"cs/bin", "cs/App.csproj", "project_builds"},  // the project file listed after bin
      {"cs/obj", "", "project_builds"},
      {"notcs/bin", "notcs/App.csproj.bak", ""},
      {"hs/dist-newstyle", "hs/lib.cabal", "project_builds"},
      {"ex/_build", "ex/mix.exs", "project_builds"},
      {"zig/zig-out", "zig/build.zig", "project_builds"},
      {"tf/.terraform", "tf/main.tf", "project_builds"},
      {"unity/Library", "unity/ProjectSettings/ProjectVersion.txt", "engine_builds"},
      {"ue/Intermediate", "ue/Game.uproject", "engine_builds"},
      {"ue/Saved", "", ""},  // autosaves and settings: never junk
      {"gd/.godot", "gd/project.godot", "engine_builds"},
      // Nested in a match, so counted with the outer folder only.
      {"web/node_modules/pkg/target", "web/node_modules/pkg/Cargo.toml", "node_modules"},
      {"py/.venv/lib/__pycache__", "", "venv"},
  };
  tree_.dir("home/dirmark/Cargo.toml");
  file("js/package.json", 10);
  for (const Case& c : cases) {
    file(std::string(c.folder) + "/data.bin");
    if (*c.marker != '\0') file(c.marker, 10);
  }
  // A link to a project is not followed: its target folder counts once.
  tree_.symlink(home("rs"), "home/linked-rs");

  const JunkReport report = run();

  for (const Case& c : cases) {
    std::string path = home(c.folder);
    // A nested folder is listed by way of its outermost match.
    if (std::string_view(c.rule) == "node_modules") path = home("web/node_modules");
    if (std::string_view(c.rule) == "venv") path = home("py/.venv");
    EXPECT_EQ(rule_of(report, path), c.rule) << c.folder;
  }
  EXPECT_EQ(item_paths(report, "build_target"),
            (std::vector<std::string>{home("mvn/target"), home("rs/target")}));
  // Nothing nested was measured twice.
  const JunkItem* python = find_item(report, "python_caches");
  ASSERT_NE(python, nullptr);
  EXPECT_EQ(python->count, 2u);
}

TEST_F(DevJunkTest, LocationsFollowTheToolsVariables) {
  struct Case {
    std::vector<std::pair<const char*, std::string>> env;
    const char* location;
    std::optional<std::string> expected;
  } cases[] = {
      {{}, "${CARGO_HOME:-~/.cargo}/registry", home(".cargo/registry")},
      {{{"CARGO_HOME", "/opt/cargo/"}}, "${CARGO_HOME:-~/.cargo}/registry", "/opt/cargo/registry"},
      {{{"CARGO_HOME", "rel/cargo"}}, "${CARGO_HOME:-~/.cargo}/git", home(".cargo/git")},
      {{{"CARGO_HOME", ""}}, "${CARGO_HOME:-~/.cargo}/git", home(".cargo/git")},
      {{}, "${GOMODCACHE:-${GOPATH:-~/go}/pkg/mod}", home("go/pkg/mod")},
      {{{"GOPATH", "/g1:/g2"}}, "${GOMODCACHE:-${GOPATH:-~/go}/pkg/mod}", "/g1/pkg/mod"},
      {{{"GOPATH", "/g1"}, {"GOMODCACHE", "/mods"}},
       "${GOMODCACHE:-${GOPATH:-~/go}/pkg/mod}",
       "/mods"},
      {{{"XDG_CACHE_HOME", "/xc"}},
       "${GOCACHE:-${XDG_CACHE_HOME:-~/.cache}/go-build}",
       "/xc/go-build"},
      {{{"XDG_CACHE_HOME", "/xc"}, {"GOCACHE", "/gc"}},
       "${GOCACHE:-${XDG_CACHE_HOME:-~/.cache}/go-build}",
       "/gc"},
      {{{"PYENV_ROOT", "/py"}}, "${PYENV_ROOT:-~/.pyenv}/versions", "/py/versions"},
      {{}, "${CARGO_HOME:-~/.cargo/registry", std::nullopt},  // unclosed: no location
      {{}, "/usr/share/ollama/.ollama/models", "/usr/share/ollama/.ollama/models"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<EnvGuard>> guards;
    for (const auto& [name, value] : c.env) {
      guards.push_back(std::make_unique<EnvGuard>(name, value));
    }
    EXPECT_EQ(junk::expand_location(c.location), c.expected) << c.location;
  }
}

TEST_F(DevJunkTest, LocationsNameTheirVariablesOutermostFirst) {
  const struct {
    const char* location;
    std::vector<std::string> names;
  } cases[] = {
      {"${CARGO_HOME:-~/.cargo}/registry", {"CARGO_HOME"}},
      {"${GOMODCACHE:-${GOPATH:-~/go}/pkg/mod}", {"GOMODCACHE", "GOPATH"}},
      {"${POETRY_VIRTUALENVS_PATH:-${POETRY_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/pypoetry}/"
       "virtualenvs}",
       {"POETRY_VIRTUALENVS_PATH", "POETRY_CACHE_DIR", "XDG_CACHE_HOME"}},
      {"${TOOL_HOME}/cache", {"TOOL_HOME"}},  // no default
      {"~/.npm/_cacache", {}},
      {"/usr/share/ollama/.ollama/models", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(junk::location_variables(c.location), c.names) << c.location;
}

// Every fixed location of the rules, as this environment places it.
std::vector<std::optional<std::string>> rule_locations() {
  std::vector<std::optional<std::string>> places;
  for (const junk::JunkRule& rule : junk::junk_rules()) {
    if (rule.detect != junk::Detect::paths) continue;
    for (std::string_view location : rule.values) places.push_back(junk::expand_location(location));
  }
  return places;
}

// The list the tests and scripts clear: each name on it moves a rule's
// folder, and it holds every tool's variable a rule names, the nested ones
// in defaults too, but not the XDG folders the tests set apart.
TEST_F(DevJunkTest, ToolFolderVariablesAreThoseTheRulesRead) {
  const std::vector<std::string> names = junk::tool_folder_variables();
  const std::set<std::string> listed(names.begin(), names.end());
  EXPECT_EQ(listed.size(), names.size()) << "each once";
  for (const char* nested : {"GOPATH", "POETRY_CACHE_DIR", "CARGO_HOME", "CYPRESS_CACHE_FOLDER"}) {
    EXPECT_TRUE(listed.contains(nested)) << nested;
  }
  for (const std::string& name : names) EXPECT_FALSE(name.starts_with("XDG_")) << name;

  const auto unmoved = rule_locations();
  for (const std::string& name : names) {
    EnvGuard moved(name.c_str(), "/moved/" + name);
    EXPECT_NE(rule_locations(), unmoved) << name << " moves no rule's folder";
  }
}

// The build reads the same list from the rules, for the environment of the
// tests it runs and for the scripts: the two readings must agree, or a rule's
// new variable would point those tests at the machine's real caches.
TEST_F(DevJunkTest, TheBuildsListOfToolFolderVariablesIsTheCoresOwn) {
  std::ifstream file(testing::tool_folder_list());
  ASSERT_TRUE(file) << testing::tool_folder_list();
  std::set<std::string> built;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) built.insert(line);
  }
  const std::vector<std::string> names = junk::tool_folder_variables();
  EXPECT_EQ(built, std::set<std::string>(names.begin(), names.end()));
}

TEST_F(DevJunkTest, CachesAndToolchainsAreFoundWhereTheirVariablesPoint) {
  EnvGuard cargo("CARGO_HOME", tree_.path("tools/cargo"));
  EnvGuard rustup("RUSTUP_HOME", tree_.path("tools/rustup"));
  EnvGuard gopath("GOPATH", tree_.path("tools/go") + ":" + tree_.path("tools/go2"));
  EnvGuard pyenv("PYENV_ROOT", tree_.path("tools/pyenv"));
  EnvGuard gradle("GRADLE_USER_HOME", tree_.path("tools/gradle"));
  EnvGuard cache("XDG_CACHE_HOME", tree_.path("xcache"));
  for (const char* path : {"tools/cargo/registry/cache/c.crate", "tools/rustup/toolchains/s/rustc",
                           "tools/go/pkg/mod/m@v1/m.go", "tools/go2/pkg/mod/m@v2/m.go",
                           "tools/pyenv/versions/3.12/python", "tools/gradle/caches/jar",
                           "xcache/go-build/00/a", "xcache/ms-playwright/chromium/chrome"}) {
    tree_.file(path, 4096);
  }
  // The defaults are not where these tools look now.
  file(".cargo/registry/stale.crate");
  file(".cache/go-build/00/stale");

  const JunkReport report = run();

  EXPECT_EQ(item_paths(report, "cargo_cache"),
            std::vector<std::string>{tree_.path("tools/cargo/registry")});
  EXPECT_EQ(item_paths(report, "go_mod_cache"),
            std::vector<std::string>{tree_.path("tools/go/pkg/mod")});
  EXPECT_EQ(item_paths(report, "toolchains"),
            (std::vector<std::string>{tree_.path("tools/pyenv/versions"),
                                      tree_.path("tools/rustup/toolchains")}));
  EXPECT_EQ(item_paths(report, "gradle_cache"),
            std::vector<std::string>{tree_.path("tools/gradle/caches")});
  EXPECT_EQ(item_paths(report, "build_caches"),
            std::vector<std::string>{tree_.path("xcache/go-build")});
  EXPECT_EQ(item_paths(report, "test_browsers"),
            std::vector<std::string>{tree_.path("xcache/ms-playwright")});
}

TEST_F(DevJunkTest, ProjectInsideACacheIsCountedWithTheCache) {
  // A crate checked out by Cargo, built in place: its target belongs to the
  // registry, which is not a project folder of the user's.
  EnvGuard cargo("CARGO_HOME", home("cargohome"));
  file("cargohome/registry/src/idx/foo-1.0/Cargo.toml", 10);
  file("cargohome/registry/src/idx/foo-1.0/target/debug/foo");

  const JunkReport report = run();

  EXPECT_EQ(item_paths(report, "cargo_cache"),
            std::vector<std::string>{home("cargohome/registry")});
  EXPECT_EQ(find_item(report, "build_target"), nullptr);
}

TEST_F(DevJunkTest, RememberedBuildFoldersAreMeasuredUntilTheNextFullSearch) {
  file("a/Cargo.toml", 10);
  file("a/target/x");
  JunkReport report = run();
  EXPECT_EQ(item_paths(report, "build_target"), std::vector<std::string>{home("a/target")});
  {
    auto db = open_state_db();
    ASSERT_TRUE(db.has_value());
    EXPECT_EQ(db->junk_dirs("build_target"), std::vector<std::string>{home("a/target")});
  }
  // The second run measures what it remembers: a new target goes unseen.
  file("b/Cargo.toml", 10);
  file("b/target/x");
  report = run();
  EXPECT_EQ(item_paths(report, "build_target"), std::vector<std::string>{home("a/target")});
  for (int i = 3; i <= 11; ++i) report = run();
  EXPECT_EQ(item_paths(report, "build_target"),
            (std::vector<std::string>{home("a/target"), home("b/target")}));
}

// Runs a tool with the fixture's environment, less every variable that
// would send its output elsewhere; fails the test when it does not succeed.
void run_tool(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  std::vector<std::string> command = {"/usr/bin/env"};
  for (const char* name :
       {"XDG_CACHE_HOME", "CARGO_TARGET_DIR", "CARGO_BUILD_TARGET_DIR", "RUSTUP_TOOLCHAIN",
        "GOCACHE", "GOMODCACHE", "GOFLAGS", "PYTHONDONTWRITEBYTECODE", "PYTHONPYCACHEPREFIX"}) {
    command.insert(command.end(), {"-u", name});
  }
  command.insert(command.end(), argv.begin(), argv.end());
  testing::ChildOptions options;
  options.env = env;
  options.stdin_closed = true;
  const testing::ChildResult result = testing::run_child(command, "", options);
  ASSERT_EQ(result.exit_status, 0) << argv[0] << ": " << result.err;
}

std::string find_tool(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Build products made by the real tools: the figures are exactly the
// allocated blocks of the expected folders, and a build folder with no
// project file beside it stays out.
TEST_F(DevJunkTest, RealToolsBuildProductsAreMeasuredExactly) {
  // Debian's cargo and go need no per-user toolchain of their own.
  const std::string cargo = find_tool({"/usr/bin/cargo"});
  const std::string go = find_tool({"/usr/bin/go", "/usr/lib/go/bin/go"});
  const std::string cmake = find_tool({"/usr/bin/cmake"});
  const std::string python = find_tool({"/usr/bin/python3"});
  ASSERT_FALSE(cargo.empty() || go.empty() || cmake.empty() || python.empty())
      << "cargo, golang-go, cmake and python3 are installed by scripts/deps.sh";

  const std::vector<std::string> env = {
      "HOME=" + tree_.path("home"), "CARGO_HOME=" + home(".cargo"), "CARGO_NET_OFFLINE=true",
      "GOPATH=" + home("go"), "GOTOOLCHAIN=local", "GOPROXY=off", "GO111MODULE=on",
      // The system's own toolchain, not a per-user one that lives in the real home.
      "PATH=/usr/bin:/bin", "RUSTC=/usr/bin/rustc"};

  file("rust/hello/Cargo.toml", 0);
  {
    std::ofstream(home("rust/hello/Cargo.toml"))
        << "[package]\nname = \"hello\"\nversion = \"0.1.0\"\nedition = \"2021\"\n";
    fs::create_directories(home("rust/hello/src"));
    std::ofstream(home("rust/hello/src/main.rs")) << "fn main() { println!(\"hi\"); }\n";
  }
  run_tool({cargo, "build", "--offline", "-q", "--manifest-path", home("rust/hello/Cargo.toml")},
           env);

  fs::create_directories(home("cpp/app"));
  std::ofstream(home("cpp/app/CMakeLists.txt"))
      << "cmake_minimum_required(VERSION 3.16)\nproject(app NONE)\n";
  run_tool({cmake, "-S", home("cpp/app"), "-B", home("cpp/app/build")}, env);

  fs::create_directories(home("gocode/hi"));
  std::ofstream(home("gocode/hi/go.mod")) << "module example.com/hi\n\ngo 1.19\n";
  std::ofstream(home("gocode/hi/main.go")) << "package main\n\nfunc main() { println(\"hi\") }\n";
  run_tool({"/bin/sh", "-c", "cd '" + home("gocode/hi") + "' && exec '" + go + "' build -o hi ."},
           env);

  fs::create_directories(home("pyproj/pkg"));
  std::ofstream(home("pyproj/pkg/mod.py")) << "VALUE = 1\n";
  run_tool({python, "-m", "compileall", "-q", home("pyproj")}, env);

  // A plain folder called build, with real content but no project file.
  file("notes/build/summary.txt", 8192);

  const JunkReport report = run();

  struct Expected {
    const char* rule;
    std::string path;
  } expected[] = {
      {"build_target", home("rust/hello/target")},
      {"cmake_build", home("cpp/app/build")},
      {"build_caches", home(".cache/go-build")},
      {"python_caches", home("pyproj/pkg/__pycache__")},
  };
  for (const Expected& e : expected) {
    const JunkItem* item = find_item(report, e.rule);
    ASSERT_NE(item, nullptr) << e.rule;
    EXPECT_EQ(item_paths(report, e.rule), std::vector<std::string>{e.path}) << e.rule;
    EXPECT_GT(item->bytes, 0) << e.rule;
    EXPECT_EQ(item->bytes, allocated_below(e.path)) << e.rule;
  }
  EXPECT_EQ(rule_of(report, home("notes/build")), "");
  // Everything the inventory counted is in those folders.
  std::int64_t expected_total = 0;
  for (const Expected& e : expected) expected_total += allocated_below(e.path);
  EXPECT_EQ(report.total_bytes, expected_total);
}

}  // namespace
}  // namespace tessarine
