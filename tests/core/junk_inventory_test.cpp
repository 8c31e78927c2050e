#include "tessarine/junk_inventory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../../core/src/analysis/junk/junk_rules.h"
#include "support/env_guard.h"
#include "support/junk_home.h"
#include "support/temp_tree.h"
#include "tessarine/state_db.h"
#include "tessarine/string_table.h"

namespace tessarine {
namespace {

using testing::TempTree;

constexpr std::int64_t k60MB = 60'000'000;

using testing::EnvGuard;

// The categories a report can name, read from the rule table: one per label,
// each standing for every rule that shares its label (venv for conda_envs
// and tool_venvs), in table order.
std::vector<std::string> categories() {
  std::vector<std::string> rules;
  std::set<std::string_view> labels;
  for (const junk::JunkRule& rule : junk::junk_rules()) {
    if (labels.insert(rule.label_key).second) rules.emplace_back(rule.id);
  }
  return rules;
}

// Stands in for the file index: answers every query with `hits` (or fails)
// and keeps the queries it was asked.
struct FakeIndex {
  std::vector<IndexHit> hits;
  bool fails = false;
  std::vector<IndexQuery> queries;

  IndexQueryFn fn() {
    return index_from_lists([this](const IndexQuery& query) -> Result<std::vector<IndexHit>> {
      queries.push_back(query);
      if (fails) return fail("index unavailable");
      return hits;
    });
  }
};

using testing::find_item;
using testing::item_paths;

std::vector<std::string> sorted(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

class JunkInventoryTest : public testing::JunkHome {
 protected:
  // A large file of few blocks: the model-file rule reads the logical size.
  void big_file(std::string_view relative, std::int64_t logical, std::size_t written = 0) const {
    const std::string path = home(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    tree_.sparse_file("home/" + std::string(relative), static_cast<std::uint64_t>(logical),
                      written);
  }
  std::int64_t allocated(std::string_view relative) const {
    return static_cast<std::int64_t>(TempTree::allocated(home(relative)));
  }

  JunkReport run(const ProgressSink& progress = discard_progress(), std::uint32_t start = 0,
                 std::uint32_t span = 0) {
    return junk_inventory(index_.fn(), Lang::en, progress, start, span);
  }

  FakeIndex index_;
};

TEST_F(JunkInventoryTest, NameSearchFindsOutermostMatchesWithinFiveLevels) {
  file("proj/node_modules/pkg/node_modules/dep/index.js");
  file("proj/node_modules/top.js");
  file("proj/.venv/lib/site.py");
  file("a/b/c/d/node_modules/x.js");           // five levels below home: found
  file("a/b/c/d/e/node_modules/x.js");         // six levels: beyond the search
  tree_.symlink(home("proj"), "home/linked");  // a link is never followed
  for (const char* hidden_or_skipped :
       {".config/app", "Library/proj", "Applications/x", "Pictures/x", "Movies/x", "Dropbox/x",
        "OneDrive-Work/x", "proj/.git/x"}) {
    file(std::string(hidden_or_skipped) + "/node_modules/x.js");
  }

  const JunkReport report = run();

  EXPECT_EQ(item_paths(report, "node_modules"),
            sorted({home("proj/node_modules"), home("a/b/c/d/node_modules")}));
  EXPECT_EQ(item_paths(report, "venv"), std::vector<std::string>{home("proj/.venv")});
  // The outer folder is measured whole, nested matches included.
  const JunkItem* node = find_item(report, "node_modules");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->count, 2u);
  EXPECT_EQ(node->bytes, allocated("proj/node_modules/pkg/node_modules/dep/index.js") +
                             allocated("proj/node_modules/top.js") +
                             allocated("a/b/c/d/node_modules/x.js"));
}

TEST_F(JunkInventoryTest, PathRulesFindTheLinuxStoresAndDropEmptyOnes) {
  const std::vector<std::pair<std::string, std::string>> stores = {
      {"ollama", ".ollama/models"},
      {"hf_cache", ".cache/huggingface"},
      {"pip_cache", ".cache/pip"},
      {"pip_cache", ".cache/uv"},
      {"conda_envs", "miniforge3/envs"},
      {"conda_envs", "micromamba/envs"},
      {"conda_envs", ".conda/envs"},
      {"docker", ".local/share/docker"},
      {"docker", ".local/share/containers/storage"},
      {"npm_cache", ".cache/yarn"},
      {"npm_cache", ".yarn/berry/cache"},
      {"npm_cache", ".local/share/pnpm/store"},
      {"brew_cache", ".cache/Homebrew"},
      {"codex_runtimes", ".cache/codex-runtimes"},
  };
  for (const auto& [rule, path] : stores) file(path + "/blob");
  tree_.dir("home/.npm");  // exists, but holds nothing

  const JunkReport report = run();

  for (const auto& [rule, path] : stores) {
    const auto paths = item_paths(report, rule);
    EXPECT_NE(std::find(paths.begin(), paths.end(), home(path)), paths.end())
        << rule << " " << path;
  }
  const auto npm = item_paths(report, "npm_cache");
  EXPECT_EQ(std::find(npm.begin(), npm.end(), home(".npm")), npm.end());
}

TEST_F(JunkInventoryTest, EmptyStoreLeavesItsCategoryAbsent) {
  tree_.dir("home/.npm");
  tree_.dir("home/.cache/pip");

  const JunkReport report = run();

  EXPECT_EQ(find_item(report, "npm_cache"), nullptr);
  EXPECT_EQ(find_item(report, "pip_cache"), nullptr);
  const auto absent = [&](std::string_view rule) {
    return std::any_of(report.absent.begin(), report.absent.end(),
                       [&](const JunkAbsent& a) { return a.rule == rule; });
  };
  EXPECT_TRUE(absent("npm_cache"));
  EXPECT_TRUE(absent("pip_cache"));
}

TEST_F(JunkInventoryTest, ModelFilesComeFromIndexAndHiddenFoldersOnceEach) {
  big_file(".lmstudio/models/model.GGUF", k60MB);
  big_file(".lmstudio/models/exact.ckpt", 52'428'800);         // the bound is inclusive
  big_file(".lmstudio/models/short.safetensors", 52'428'799);  // one byte short
  big_file(".lmstudio/models/small.onnx", 40'000'000);
  big_file(".lmstudio/models/model.bin", k60MB);  // not a model extension
  tree_.symlink(home(".lmstudio/models/model.GGUF"), "home/.lmstudio/link.gguf");
  big_file(".deep/1/2/3/4/5/6/reached.gguf", k60MB);   // in a folder six levels down
  big_file(".deep/1/2/3/4/5/6/7/beyond.gguf", k60MB);  // seven: not read
  big_file("Downloads/unindexed.gguf", k60MB);         // plain folders are the index's part
  // Counted by the ollama rule already, so not again as a loose model file.
  big_file(".ollama/models/blobs/weights.gguf", k60MB, 4096);
  index_.hits = {
      {home("Videos/other.safetensors"), 70'000'000, {}, {}},
      {home(".lmstudio/models/model.GGUF"), k60MB, {}, {}},
      {home(".ollama/models/blobs/weights.gguf"), k60MB, {}, {}},
  };

  const JunkReport report = run();

  const JunkItem* models = find_item(report, "model_files");
  ASSERT_NE(models, nullptr);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {home("Videos/other.safetensors"), 70'000'000},
      {home(".lmstudio/models/model.GGUF"), k60MB},
      {home(".deep/1/2/3/4/5/6/reached.gguf"), k60MB},
      {home(".lmstudio/models/exact.ckpt"), 52'428'800},
  };
  std::vector<std::pair<std::string, std::int64_t>> listed;
  for (const PathSize& hit : models->top_paths) listed.emplace_back(hit.path, hit.bytes);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(models->count, 4u);
  EXPECT_EQ(models->bytes, 70'000'000 + 2 * k60MB + 52'428'800);
  EXPECT_NE(find_item(report, "ollama"), nullptr);

  ASSERT_EQ(index_.queries.size(), 1u);
  const IndexQuery& query = index_.queries[0];
  EXPECT_EQ(query.min_bytes, std::optional<std::int64_t>(52'428'800));
  const auto& extensions = junk::model_files_rule().values;
  EXPECT_EQ(query.extensions, std::vector<std::string>(extensions.begin(), extensions.end()));
  EXPECT_TRUE(query.scopes.empty());
  EXPECT_EQ(query.limit, 0u);
}

TEST_F(JunkInventoryTest, LearnedZonesAreWalkedAndAFailedQueryCountsAsNoHits) {
  big_file("Downloads/weights.safetensors", k60MB);
  {
    auto db = open_state_db();
    ASSERT_TRUE(db.has_value()) << db.error().message;
    ASSERT_TRUE(db->remember_zone(home("Downloads"), 2'000'000'000, 1));
    ASSERT_TRUE(db->remember_zone(home("gone"), 2'000'000'000, 1));  // no longer a folder
  }
  index_.fails = true;
  index_.hits = {{home("Videos/never.gguf"), k60MB, {}, {}}};

  const JunkReport report = run();

  EXPECT_EQ(item_paths(report, "model_files"),
            std::vector<std::string>{home("Downloads/weights.safetensors")});
}

TEST_F(JunkInventoryTest, TrashFoldersAreNeverSearched) {
  // A data folder in plain sight puts the home trash where hidden-name
  // skipping does not reach it.
  EnvGuard data("XDG_DATA_HOME", home("xdg"));
  file("xdg/Trash/files/proj/node_modules/x.js");
  big_file("xdg/Trash/files/old.gguf", k60MB);
  big_file("xdg/keep.gguf", k60MB);
  big_file(".Trash-1000/files/old.gguf", k60MB);
  big_file(".cache/.Trash/old.gguf", k60MB);
  file("proj/node_modules/x.js");
  {
    auto db = open_state_db();
    ASSERT_TRUE(db.has_value()) << db.error().message;
    ASSERT_TRUE(db->remember_zone(home("xdg"), 2'000'000'000, 1));
    ASSERT_TRUE(db->remember_zone(home("xdg/Trash/files"), 2'000'000'000, 1));
  }

  const JunkReport report = run();

  EXPECT_EQ(item_paths(report, "node_modules"),
            std::vector<std::string>{home("proj/node_modules")});
  EXPECT_EQ(item_paths(report, "model_files"), std::vector<std::string>{home("xdg/keep.gguf")});
}

TEST_F(JunkInventoryTest, ItemsLargestFirstWithEqualSizesInTableOrder) {
  // pip_cache comes after hf_cache in the table; give it the same size.
  file(".cache/pip/wheel", 8192);
  file(".cache/huggingface/hub", 8192);
  ASSERT_EQ(allocated(".cache/pip/wheel"), allocated(".cache/huggingface/hub"));
  // Twelve projects: the item counts all of them and lists the ten largest.
  std::int64_t node_bytes = 0;
  for (int i = 1; i <= 12; ++i) {
    const std::string project = "p" + std::to_string(100 + i);
    file(project + "/node_modules/lib.js", static_cast<std::size_t>(i) * 4096);
    node_bytes += allocated(project + "/node_modules/lib.js");
  }

  const JunkReport report = run();

  ASSERT_EQ(report.items.size(), 3u);
  EXPECT_EQ(report.items[0].rule, "node_modules");
  EXPECT_EQ(report.items[1].rule, "hf_cache");
  EXPECT_EQ(report.items[2].rule, "pip_cache");
  EXPECT_EQ(report.total_bytes, node_bytes + 2 * allocated(".cache/pip/wheel"));

  const JunkItem& node = report.items[0];
  EXPECT_EQ(node.count, 12u);
  EXPECT_EQ(node.bytes, node_bytes);
  ASSERT_EQ(node.top_paths.size(), 10u);
  EXPECT_EQ(node.top_paths.front().path, home("p112/node_modules"));
  EXPECT_EQ(node.top_paths.back().path, home("p103/node_modules"));
  EXPECT_TRUE(
      std::is_sorted(node.top_paths.begin(), node.top_paths.end(),
                     [](const PathSize& a, const PathSize& b) { return a.bytes > b.bytes; }));

  EXPECT_EQ(node.label, lookup_text("junk.node_modules", Lang::en));
  EXPECT_EQ(node.reason, lookup_text("junk.node_modules.reason", Lang::en));
  EXPECT_EQ(node.confidence, 8u);
  EXPECT_EQ(node.confidence_label, lookup_text("confidence.high", Lang::en));
  EXPECT_EQ(report.items[1].confidence, 6u);
  EXPECT_EQ(report.items[1].confidence_label, lookup_text("confidence.mid", Lang::en));
}

TEST_F(JunkInventoryTest, NothingFoundListsEveryCategoryAbsentOnce) {
  const JunkReport report = run();

  EXPECT_TRUE(report.items.empty());
  EXPECT_EQ(report.total_bytes, 0);
  std::vector<std::string> absent;
  for (const JunkAbsent& entry : report.absent) absent.push_back(entry.rule);
  // A label shared by several rules is listed once: venv stands for
  // conda_envs and tool_venvs too, with the texts they share.
  EXPECT_EQ(absent, categories());
  for (const JunkAbsent& entry : report.absent) {
    if (entry.rule != "venv") continue;
    EXPECT_EQ(entry.label, lookup_text("junk.venv", Lang::en));
    EXPECT_EQ(entry.reason, lookup_text("junk.venv.reason", Lang::en));
  }
  EXPECT_EQ(report.note, lookup_text("junk.note_detect_only", Lang::en));
  EXPECT_EQ(report.confidence_scale,
            "1-10, higher = safer to delete. 8-10 = pure derived data, regenerated by re-running "
            "a command. 5-7 = the original exists elsewhere (re-downloadable). 1-4 = may be the "
            "only copy \u2014 verify before deleting. Detection only: Tessarine never deletes on "
            "its own; clean_paths moves to the Trash and requires the user to approve each "
            "path.");
}

TEST_F(JunkInventoryTest, EitherVirtualEnvironmentRuleHidesBothFromAbsent) {
  for (const char* found : {"proj/.venv/lib/site.py", "miniconda3/envs/base/python",
                            ".cache/pypoetry/virtualenvs/proj-Ab12-py3.11/pyvenv.cfg"}) {
    SCOPED_TRACE(found);
    TempTree tree;
    EnvGuard home("HOME", tree.path("home"));
    EnvGuard data("XDG_DATA_HOME", tree.path("data"));
    tree.file(std::string("home/") + found, 4096);

    const JunkReport report = run();

    EXPECT_EQ(report.absent.size(), categories().size() - 1);
    for (const JunkAbsent& entry : report.absent) {
      EXPECT_NE(entry.rule, "venv");
      EXPECT_NE(entry.rule, "conda_envs");
      EXPECT_NE(entry.rule, "tool_venvs");
    }
  }
}

TEST_F(JunkInventoryTest, ProgressReportsEachRuleOnceWithinTheBand) {
  struct Band {
    std::uint32_t start, span;
  };
  const std::string prefix = lookup_text("progress.junk", Lang::en) + "\uFF1A";
  for (const Band band : {Band{25, 35}, Band{0, 0}, Band{90, 35}}) {
    SCOPED_TRACE(std::to_string(band.start) + "+" + std::to_string(band.span));
    // No lock here: the sink is never entered from two threads at once, and
    // a caller may rely on that (the sanitizer build catches a breach).
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::pair<std::uint32_t, std::string>> calls;
    const ProgressSink sink = [&](std::uint32_t pct, std::string_view message) {
      if (inside.fetch_add(1) != 0) overlapped = true;
      calls.emplace_back(pct, std::string(message));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      inside.fetch_sub(1);
    };
    file("proj/node_modules/x.js");  // so that the searches have something to do

    run(sink, band.start, band.span);

    const auto rules = static_cast<std::uint32_t>(junk::junk_rules().size());
    ASSERT_EQ(calls.size(), rules);
    EXPECT_FALSE(overlapped);
    // Each report counts one more finished rule, whatever thread sent it, so
    // the percentages arrive in order.
    std::vector<std::uint32_t> pcts, expected;
    for (std::uint32_t done = 1; done <= rules; ++done) {
      expected.push_back(std::min<std::uint32_t>(band.start + done * band.span / rules, 100u));
    }
    for (const auto& call : calls) pcts.push_back(call.first);
    EXPECT_EQ(pcts, expected);
    // The loose model files come last, after every other rule.
    EXPECT_EQ(calls.back().first, std::min(band.start + band.span, 100u));
    EXPECT_EQ(calls.back().second, prefix + lookup_text("junk.model_files", Lang::en));
    std::vector<std::string> messages;
    for (const auto& call : calls) messages.push_back(call.second);
    // One message per rule, each with its rule's label.
    std::vector<std::string> wanted;
    for (const junk::JunkRule& rule : junk::junk_rules()) {
      wanted.push_back(prefix + lookup_text(rule.label_key, Lang::en));
    }
    EXPECT_EQ(sorted(messages), sorted(wanted));
  }
}

class RememberedFolders : public JunkInventoryTest {
 protected:
  std::vector<std::string> remembered(std::string_view rule) {
    auto db = open_state_db();
    if (!db) {
      ADD_FAILURE() << db.error().message;
      return {};
    }
    return sorted(db->junk_dirs(rule));
  }
  std::int64_t tick() {
    auto db = open_state_db();
    return db ? db->junk_tick() : -1;
  }
};

TEST_F(RememberedFolders, SearchOnFirstAndEleventhRunMeasureRememberedInBetween) {
  file("p0/node_modules/x.js");
  file("p1/node_modules/x.js");
  tree_.dir("home/empty/node_modules");  // remembered, though it counts nothing

  // Run 1 searches and remembers every folder found, empty ones too. venv
  // found nothing, so it remembers nothing.
  JunkReport report = run();
  EXPECT_EQ(tick(), 1);
  EXPECT_EQ(item_paths(report, "node_modules"),
            sorted({home("p0/node_modules"), home("p1/node_modules")}));
  EXPECT_EQ(remembered("node_modules"),
            sorted({home("p0/node_modules"), home("p1/node_modules"), home("empty/node_modules")}));
  EXPECT_TRUE(remembered("venv").empty());

  // Run 2 measures what it remembers: a new folder goes unseen and a deleted
  // one no longer counts. venv remembers nothing, so it searches again.
  file("p2/node_modules/x.js");
  std::filesystem::remove_all(home("p1/node_modules"));
  file("p2/.venv/lib/site.py");
  report = run();
  EXPECT_EQ(tick(), 2);
  EXPECT_EQ(item_paths(report, "node_modules"), std::vector<std::string>{home("p0/node_modules")});
  EXPECT_EQ(item_paths(report, "venv"), std::vector<std::string>{home("p2/.venv")});
  EXPECT_EQ(remembered("venv"), std::vector<std::string>{home("p2/.venv")});

  for (int run_number = 3; run_number <= 10; ++run_number) {
    report = run();
    EXPECT_EQ(item_paths(report, "node_modules"), std::vector<std::string>{home("p0/node_modules")})
        << "run " << run_number;
  }

  // Run 11 searches everywhere again and replaces what was remembered.
  report = run();
  EXPECT_EQ(tick(), 11);
  EXPECT_EQ(item_paths(report, "node_modules"),
            sorted({home("p0/node_modules"), home("p2/node_modules")}));
  EXPECT_EQ(remembered("node_modules"),
            sorted({home("p0/node_modules"), home("p2/node_modules"), home("empty/node_modules")}));
}

// venv and node_modules search again while they remember nothing; a rule
// for one kind of project waits for the next full search once a search has
// found none, or every run would walk the whole home folder.
TEST_F(RememberedFolders, ProductsFoundNowhereWaitForTheFullSearch) {
  file("p0/node_modules/x.js");
  file("p0/.venv/lib/site.py");
  JunkReport report = run();
  EXPECT_TRUE(item_paths(report, "gradle_build").empty());

  file("app/build.gradle");
  file("app/build/classes/Main.class");
  for (int run_number = 2; run_number <= 10; ++run_number) {
    report = run();
    EXPECT_TRUE(item_paths(report, "gradle_build").empty()) << "run " << run_number;
  }
  report = run();
  EXPECT_EQ(tick(), 11);
  EXPECT_EQ(item_paths(report, "gradle_build"), std::vector<std::string>{home("app/build")});
  EXPECT_EQ(remembered("gradle_build"), std::vector<std::string>{home("app/build")});
}

TEST_F(JunkInventoryTest, WithoutDatabaseEveryRunSearches) {
  // A regular file where the data folder should be: the database cannot be
  // opened, and the inventory goes on without it.
  tree_.file("data", 10);
  ASSERT_FALSE(open_state_db().has_value());
  file("p1/node_modules/x.js");

  JunkReport report = run();
  EXPECT_EQ(item_paths(report, "node_modules"), std::vector<std::string>{home("p1/node_modules")});

  file("p2/node_modules/x.js");
  report = run();
  EXPECT_EQ(item_paths(report, "node_modules"),
            sorted({home("p1/node_modules"), home("p2/node_modules")}));
  EXPECT_EQ(report.absent.size(), categories().size() - 1);
}

}  // namespace
}  // namespace tessarine
