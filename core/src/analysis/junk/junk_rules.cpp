#include "junk_rules.h"

#include <array>

namespace tessarine::junk {
namespace {

// Each store keeps its macOS location, which finds nothing here but keeps the
// table one for every platform, followed by its Linux default locations.
constexpr std::array<std::string_view, 2> kOllama = {"~/.ollama/models",
                                                     "/usr/share/ollama/.ollama/models"};
constexpr std::array<std::string_view, 1> kHfCache = {"~/.cache/huggingface"};
constexpr std::array<std::string_view, 3> kPipCache = {"~/Library/Caches/pip", "~/.cache/uv",
                                                       "~/.cache/pip"};
constexpr std::array<std::string_view, 3> kVenvNames = {".venv", "venv", ".conda_env"};
constexpr std::array<std::string_view, 6> kCondaEnvs = {"~/miniconda3/envs", "~/anaconda3/envs",
                                                        "~/mambaforge/envs", "~/miniforge3/envs",
                                                        "~/micromamba/envs", "~/.conda/envs"};
constexpr std::array<std::string_view, 1> kNodeModules = {"node_modules"};
// Rootless Docker and rootless Podman keep their images in the home folder.
constexpr std::array<std::string_view, 3> kDocker = {
    "~/Library/Containers/com.docker.docker/Data/vms", "~/.local/share/docker",
    "~/.local/share/containers/storage"};
constexpr std::array<std::string_view, 3> kXcode = {"~/Library/Developer/Xcode/DerivedData",
                                                    "~/Library/Developer/Xcode/iOS DeviceSupport",
                                                    "~/Library/Developer/CoreSimulator/Caches"};
constexpr std::array<std::string_view, 6> kNpmCache = {
    "~/.npm",        "~/Library/Caches/Yarn", "~/Library/pnpm/store",
    "~/.cache/yarn", "~/.yarn/berry/cache",   "~/.local/share/pnpm/store"};
constexpr std::array<std::string_view, 2> kBrewCache = {"~/Library/Caches/Homebrew",
                                                        "~/.cache/Homebrew"};
constexpr std::array<std::string_view, 1> kClaudeVm = {
    "~/Library/Application Support/Claude/vm_bundles"};
constexpr std::array<std::string_view, 1> kCodexRuntimes = {"~/.cache/codex-runtimes"};
constexpr std::array<std::string_view, 1> kSimulatorDevices = {
    "~/Library/Developer/CoreSimulator/Devices"};
constexpr std::array<std::string_view, 4> kModelExtensions = {"gguf", "safetensors", "ckpt",
                                                              "onnx"};

// venv and conda_envs share their texts: to the user both are Python
// virtual environments, found two ways.
constexpr std::array<JunkRule, 14> kRules = {{
    {"ollama", "junk.ollama", "junk.ollama.reason", 8, Detect::paths, kOllama},
    {"hf_cache", "junk.hf_cache", "junk.hf_cache.reason", 6, Detect::paths, kHfCache},
    {"pip_cache", "junk.pip_cache", "junk.pip_cache.reason", 9, Detect::paths, kPipCache},
    {"venv", "junk.venv", "junk.venv.reason", 7, Detect::names, kVenvNames},
    {"conda_envs", "junk.venv", "junk.venv.reason", 7, Detect::paths, kCondaEnvs},
    {"node_modules", "junk.node_modules", "junk.node_modules.reason", 8, Detect::names,
     kNodeModules},
    {"docker", "junk.docker", "junk.docker.reason", 5, Detect::paths, kDocker},
    {"xcode", "junk.xcode", "junk.xcode.reason", 8, Detect::paths, kXcode},
    {"npm_cache", "junk.npm_cache", "junk.npm_cache.reason", 9, Detect::paths, kNpmCache},
    {"brew_cache", "junk.brew_cache", "junk.brew_cache.reason", 9, Detect::paths, kBrewCache},
    {"claude_vm", "junk.claude_vm", "junk.claude_vm.reason", 7, Detect::paths, kClaudeVm},
    {"codex_runtimes", "junk.codex_runtimes", "junk.codex_runtimes.reason", 8, Detect::paths,
     kCodexRuntimes},
    {"simulator_devices", "junk.simulator_devices", "junk.simulator_devices.reason", 5,
     Detect::paths, kSimulatorDevices},
    {"model_files", "junk.model_files", "junk.model_files.reason", 4, Detect::extensions,
     kModelExtensions},
}};

static_assert(kRules.back().detect == Detect::extensions, "the Extensions rule runs last");

}  // namespace

std::span<const JunkRule> junk_rules() {
  return kRules;
}

const JunkRule& model_files_rule() {
  return kRules.back();
}

}  // namespace tessarine::junk
