/*
 * Holds the fixed table of junk rules and hands it out read-only. Each rule has an id, two text
 * keys, a number, a detection kind and its search data. Detect::paths rules take locations,
 * Detect::names rules take bare folder names or ProductFolder entries, and the Detect::extensions
 * rule takes file extensions. A ProductFolder pairs a folder name or pattern with the marker files
 * looked for beside it, so a common name such as build counts only in a recognised project. The
 * table has static storage, so the span and reference handed out stay valid for the whole run.
 */
#include "junk_rules.h"

#include <array>

namespace tessarine::junk {
namespace {

// Each store keeps its macOS location, which finds nothing here but keeps the
// table one for every platform, followed by its Linux default locations.
constexpr std::array<std::string_view, 2> kOllama = {"~/.ollama/models",
                                                     "/usr/share/ollama/.ollama/models"};
constexpr std::array<std::string_view, 1> kHfCache = {"~/.cache/huggingface"};
// A second installer's cache, ~/.cache/uv, is found by the same rule.
constexpr std::array<std::string_view, 3> kPipCache = {"~/Library/Caches/pip", "~/.cache/uv",
                                                       "~/.cache/pip"};
// Folder names with no marker file: the venv rule passes them in its names slot and gives no
// ProductFolder list.
constexpr std::array<std::string_view, 3> kVenvNames = {".venv", "venv", ".conda_env"};
// Envs folders of six install roots, each a fixed home-relative path that reads no variable.
constexpr std::array<std::string_view, 6> kCondaEnvs = {"~/miniconda3/envs", "~/anaconda3/envs",
                                                        "~/mambaforge/envs", "~/miniforge3/envs",
                                                        "~/micromamba/envs", "~/.conda/envs"};
// A single bare name, used the same way as kVenvNames.
constexpr std::array<std::string_view, 1> kNodeModules = {"node_modules"};
// Rootless Docker and rootless Podman keep their images in the home folder.
constexpr std::array<std::string_view, 3> kDocker = {
    "~/Library/Containers/com.docker.docker/Data/vms", "~/.local/share/docker",
    "~/.local/share/containers/storage"};
// Every entry is a ~/Library location, so on Linux this rule finds nothing but keeps its place
// among the first thirteen.
constexpr std::array<std::string_view, 3> kXcode = {"~/Library/Developer/Xcode/DerivedData",
                                                    "~/Library/Developer/Xcode/iOS DeviceSupport",
                                                    "~/Library/Developer/CoreSimulator/Caches"};
// Caches of three package managers share this rule, with macOS and Linux entries mixed.
constexpr std::array<std::string_view, 6> kNpmCache = {
    "~/.npm",        "~/Library/Caches/Yarn", "~/Library/pnpm/store",
    "~/.cache/yarn", "~/.yarn/berry/cache",   "~/.local/share/pnpm/store"};
constexpr std::array<std::string_view, 2> kBrewCache = {"~/Library/Caches/Homebrew",
                                                        "~/.cache/Homebrew"};
// Like kXcode, a single ~/Library path that finds nothing on Linux.
constexpr std::array<std::string_view, 1> kClaudeVm = {
    "~/Library/Application Support/Claude/vm_bundles"};
constexpr std::array<std::string_view, 1> kCodexRuntimes = {"~/.cache/codex-runtimes"};
constexpr std::array<std::string_view, 1> kSimulatorDevices = {
    "~/Library/Developer/CoreSimulator/Devices"};
// Written without a leading dot, for the Extensions rule that kRules keeps last.
constexpr std::array<std::string_view, 4> kModelExtensions = {"gguf", "safetensors", "ckpt",
                                                              "onnx"};

// Per-user caches and toolchains. Each tool's own environment variable moves
// its folder, read as the tool reads it; ~/.cache follows XDG_CACHE_HOME
// only for the tools that honour it.
constexpr std::array<std::string_view, 2> kCargoCache = {"${CARGO_HOME:-~/.cargo}/registry",
                                                         "${CARGO_HOME:-~/.cargo}/git"};
// Two fallbacks deep, in the shell's ${VAR:-default} form. With GOMODCACHE unset and
// GOPATH=/opt/go this reads /opt/go/pkg/mod; with neither set, it reads ~/go/pkg/mod.
constexpr std::array<std::string_view, 1> kGoModCache = {"${GOMODCACHE:-${GOPATH:-~/go}/pkg/mod}"};
// Both entries move together when GRADLE_USER_HOME is set.
constexpr std::array<std::string_view, 2> kGradleCache = {
    "${GRADLE_USER_HOME:-~/.gradle}/caches", "${GRADLE_USER_HOME:-~/.gradle}/wrapper/dists"};
// Unlike its neighbours, this reads no variable: the repository is looked for only at this fixed
// place.
constexpr std::array<std::string_view, 1> kMavenRepo = {"~/.m2/repository"};
// Only the first entry honours XDG_CACHE_HOME. With XDG_CACHE_HOME=/data/cache and nothing else
// set, the entries read /data/cache/ms-playwright, ~/.cache/puppeteer and ~/.cache/Cypress.
constexpr std::array<std::string_view, 3> kTestBrowsers = {
    "${PLAYWRIGHT_BROWSERS_PATH:-${XDG_CACHE_HOME:-~/.cache}/ms-playwright}",
    "${PUPPETEER_CACHE_DIR:-~/.cache/puppeteer}", "${CYPRESS_CACHE_FOLDER:-~/.cache/Cypress}"};
// ~/.cache/bazel stays fixed even when XDG_CACHE_HOME is set.
constexpr std::array<std::string_view, 6> kBuildCaches = {
    "${GOCACHE:-${XDG_CACHE_HOME:-~/.cache}/go-build}",
    "${CCACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/ccache}",
    "~/.ccache",  // ccache's older default, still used when it exists
    "${SCCACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/sccache}",
    "~/.cache/bazel",
    "${PRE_COMMIT_HOME:-${XDG_CACHE_HOME:-~/.cache}/pre-commit}"};
// Both node-versions entries are kept, for the current and the older default, like the two entries
// for one cache in kBuildCaches.
constexpr std::array<std::string_view, 6> kToolchains = {
    "${RUSTUP_HOME:-~/.rustup}/toolchains",
    "${PYENV_ROOT:-~/.pyenv}/versions",
    "${NVM_DIR:-~/.nvm}/versions",
    "${FNM_DIR:-${XDG_DATA_HOME:-~/.local/share}/fnm}/node-versions",
    "~/.fnm/node-versions",  // fnm's older default
    "${VOLTA_HOME:-~/.volta}/tools/image"};
// The two adjacent literals join into one string, so the array still holds two entries. With
// nothing set, the first reads ~/.cache/pypoetry/virtualenvs; with only POETRY_CACHE_DIR=/p, it
// reads /p/virtualenvs.
constexpr std::array<std::string_view, 2> kToolVenvs = {
    "${POETRY_VIRTUALENVS_PATH:-${POETRY_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/pypoetry}/"
    "virtualenvs}",
    "${WORKON_HOME:-${XDG_DATA_HOME:-~/.local/share}/virtualenvs}"};
// Follows XDG_CACHE_HOME and falls back to ~/.cache.
constexpr std::array<std::string_view, 1> kJetBrainsCache = {"${XDG_CACHE_HOME:-~/.cache}/JetBrains"};

// Project build products, found by the name search. A folder called build or
// target is only junk beside the project file that says which tool made it.
constexpr std::array<std::string_view, 2> kCargoOrMaven = {"Cargo.toml", "pom.xml"};
// Build and settings files, plain and .kts, each mark a project.
constexpr std::array<std::string_view, 4> kGradleFiles = {"build.gradle", "build.gradle.kts",
                                                          "settings.gradle", "settings.gradle.kts"};
// One marker for all three kCMakeBuild patterns, even the catch-all "*", so this file alone
// decides.
constexpr std::array<std::string_view, 1> kCMakeCache = {"/CMakeCache.txt"};
constexpr std::array<std::string_view, 1> kPackageJson = {"package.json"};
constexpr std::array<std::string_view, 1> kMixExs = {"mix.exs"};
constexpr std::array<std::string_view, 1> kStackYaml = {"stack.yaml"};
// Mixes an exact file name with a wildcard pattern, as kDotnetProject, kTerraform and kUnreal also
// use patterns.
constexpr std::array<std::string_view, 2> kCabal = {"cabal.project", "*.cabal"};
constexpr std::array<std::string_view, 1> kPubspec = {"pubspec.yaml"};
constexpr std::array<std::string_view, 1> kBuildZig = {"build.zig"};
constexpr std::array<std::string_view, 3> kDotnetProject = {"*.csproj", "*.fsproj", "*.vbproj"};
constexpr std::array<std::string_view, 1> kPackageSwift = {"Package.swift"};
constexpr std::array<std::string_view, 1> kTerraform = {"*.tf"};
constexpr std::array<std::string_view, 1> kGodot = {"project.godot"};
// A path one folder deep rather than a file name: the marker lies inside ProjectSettings.
constexpr std::array<std::string_view, 1> kUnity = {"ProjectSettings/ProjectVersion.txt"};
constexpr std::array<std::string_view, 1> kUnreal = {"*.uproject"};

// One entry serves two project files, so the rule id names no single tool.
constexpr std::array<ProductFolder, 1> kBuildTarget = {{
    {"target", kCargoOrMaven},
}};
// The build output and the project-local .gradle folder share the same markers.
constexpr std::array<ProductFolder, 2> kGradleBuild = {{
    {"build", kGradleFiles},
    {".gradle", kGradleFiles},
}};
// CMake's build folder may have any name. The usual ones are recognised
// beside their parent's other entries; the rest once the search is inside.
constexpr std::array<ProductFolder, 3> kCMakeBuild = {{
    {"build*", kCMakeCache},
    {"cmake-build-*", kCMakeCache},
    {"*", kCMakeCache},
}};
// Names alone, with no marker file: python_caches passes them in the names slot and gives no
// ProductFolder list.
constexpr std::array<std::string_view, 6> kPythonCaches = {
    "__pycache__", ".pytest_cache", ".mypy_cache", ".ruff_cache", ".tox", ".nox"};
// Each of these folders counts only beside package.json.
constexpr std::array<ProductFolder, 6> kJsBuildCache = {{
    {".next", kPackageJson},
    {".nuxt", kPackageJson},
    {".turbo", kPackageJson},
    {".parcel-cache", kPackageJson},
    {".svelte-kit", kPackageJson},
    {".angular", kPackageJson},
}};
// build appears here with pubspec.yaml and also in kGradleBuild with kGradleFiles: the same name,
// told apart by its marker.
constexpr std::array<ProductFolder, 13> kProjectBuilds = {{
    {"_build", kMixExs},
    {".elixir_ls", kMixExs},
    {".stack-work", kStackYaml},
    {"dist-newstyle", kCabal},
    {".dart_tool", kPubspec},
    {"build", kPubspec},
    {".zig-cache", kBuildZig},
    {"zig-cache", kBuildZig},
    {"zig-out", kBuildZig},
    {"bin", kDotnetProject},
    {"obj", kDotnetProject},
    {".build", kPackageSwift},
    {".terraform", kTerraform},
}};
// Unreal's Saved folder is left out: it holds autosaves and local settings.
constexpr std::array<ProductFolder, 6> kEngineBuilds = {{
    {".godot", kGodot},
    {"Library", kUnity},
    {"Temp", kUnity},
    {"Binaries", kUnreal},
    {"Intermediate", kUnreal},
    {"DerivedDataCache", kUnreal},
}};

// venv and conda_envs share their texts: to the user both are Python
// virtual environments, found two ways.
//
// The developer rules follow the first thirteen (ollama to
// simulator_devices); the Extensions rule stays last. Each has its own texts
// but tool_venvs, which is more virtual environments found a third way.
constexpr auto kRules = std::to_array<JunkRule>({
    {"ollama", "junk.ollama", "junk.ollama.reason", 8, Detect::paths, kOllama},
    {"hf_cache", "junk.hf_cache", "junk.hf_cache.reason", 6, Detect::paths, kHfCache},
    {"pip_cache", "junk.pip_cache", "junk.pip_cache.reason", 9, Detect::paths, kPipCache},
    {"venv", "junk.venv", "junk.venv.reason", 7, Detect::names, kVenvNames, {}, true},
    {"conda_envs", "junk.venv", "junk.venv.reason", 7, Detect::paths, kCondaEnvs},
    {"node_modules", "junk.node_modules", "junk.node_modules.reason", 8, Detect::names,
     kNodeModules, {}, true},
    {"docker", "junk.docker", "junk.docker.reason", 5, Detect::paths, kDocker},
    {"xcode", "junk.xcode", "junk.xcode.reason", 8, Detect::paths, kXcode},
    {"npm_cache", "junk.npm_cache", "junk.npm_cache.reason", 9, Detect::paths, kNpmCache},
    {"brew_cache", "junk.brew_cache", "junk.brew_cache.reason", 9, Detect::paths, kBrewCache},
    {"claude_vm", "junk.claude_vm", "junk.claude_vm.reason", 7, Detect::paths, kClaudeVm},
    {"codex_runtimes", "junk.codex_runtimes", "junk.codex_runtimes.reason", 8, Detect::paths,
     kCodexRuntimes},
    {"simulator_devices", "junk.simulator_devices", "junk.simulator_devices.reason", 5,
     Detect::paths, kSimulatorDevices},
    {"cargo_cache", "junk.cargo_cache", "junk.cargo_cache.reason", 7, Detect::paths, kCargoCache},
    {"go_mod_cache", "junk.go_mod_cache", "junk.go_mod_cache.reason", 7, Detect::paths,
     kGoModCache},
    {"gradle_cache", "junk.gradle_cache", "junk.gradle_cache.reason", 7, Detect::paths,
     kGradleCache},
    {"maven_repo", "junk.maven_repo", "junk.maven_repo.reason", 5, Detect::paths, kMavenRepo},
    {"test_browsers", "junk.test_browsers", "junk.test_browsers.reason", 7, Detect::paths,
     kTestBrowsers},
    {"build_caches", "junk.build_caches", "junk.build_caches.reason", 9, Detect::paths,
     kBuildCaches},
    {"toolchains", "junk.toolchains", "junk.toolchains.reason", 5, Detect::paths, kToolchains},
    {"tool_venvs", "junk.venv", "junk.venv.reason", 7, Detect::paths, kToolVenvs},
    {"jetbrains_cache", "junk.jetbrains_cache", "junk.jetbrains_cache.reason", 8, Detect::paths,
     kJetBrainsCache},
    {"build_target", "junk.build_target", "junk.build_target.reason", 9, Detect::names, {},
     kBuildTarget},
    {"gradle_build", "junk.gradle_build", "junk.gradle_build.reason", 9, Detect::names, {},
     kGradleBuild},
    {"cmake_build", "junk.cmake_build", "junk.cmake_build.reason", 9, Detect::names, {},
     kCMakeBuild},
    {"python_caches", "junk.python_caches", "junk.python_caches.reason", 9, Detect::names,
     kPythonCaches},
    {"js_build_cache", "junk.js_build_cache", "junk.js_build_cache.reason", 9, Detect::names, {},
     kJsBuildCache},
    {"project_builds", "junk.project_builds", "junk.project_builds.reason", 8, Detect::names, {},
     kProjectBuilds},
    {"engine_builds", "junk.engine_builds", "junk.engine_builds.reason", 7, Detect::names, {},
     kEngineBuilds},
    {"model_files", "junk.model_files", "junk.model_files.reason", 4, Detect::extensions,
     kModelExtensions},
});

// model_files_rule returns kRules.back() by position. A rule added after the Extensions rule
// therefore stops the build here instead of handing out the wrong rule.
static_assert(kRules.back().detect == Detect::extensions, "the Extensions rule runs last");

}  // namespace

// The span views the static table, so it never dangles. Its size, 30, is the total JunkProgress
// divides by, and it follows the table because std::to_array counts the rules.
std::span<const JunkRule> junk_rules() {
  return kRules;
}

const JunkRule& model_files_rule() {
  return kRules.back();
}

}  // namespace tessarine::junk
