// The folder hoards on a pretend home folder. Folder sizes and probe verdicts
// come from a stand-in disk where the real ones would need gigabytes, another
// user or a folder that hangs; the waits are shortened so nothing here waits
// for the real limits.

#include "tessarine/folder_hoards.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../../core/src/platform/linux/user_dirs.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/mount_namespace.h"
#include "support/temp_tree.h"
#include "tessarine/state_db.h"
#include "tessarine/string_table.h"

namespace tessarine {
namespace {

using namespace std::chrono_literals;
using testing::TempTree;

// One gibibyte (2^30 bytes) is the listing threshold the tests probe: a folder of exactly kGiB is
// listed and one of kGiB - 1 is not.
constexpr std::uint64_t kGiB = 1073741824;

using testing::EnvGuard;

// Stands in for the disk: sizes and probe verdicts by path, and a record of
// what was measured. Shared with the hoards' threads, which may outlive the
// test that made it.
struct FakeDisk {
  std::map<std::string, std::uint64_t> sizes;    // unlisted folders weigh 0
  std::map<std::string, FolderAccess> verdicts;  // unlisted folders are readable
  std::set<std::string> hanging;                 // their probe outlasts any wait
  std::set<std::string> throwing;                // their probe ends without a verdict
  // Each measure call sleeps this long before recording, which lets the overrun test push
  // measuring past overall_wait.
  std::chrono::milliseconds measure_delay{0};

  // Only measured is guarded; sizes, verdicts, hanging and throwing are read unlocked by the
  // lambdas, so a test sets them before calling folder_hoards and leaves them alone during the
  // run.
  std::mutex mutex;
  std::vector<std::string> measured;  // guarded by mutex

  // Copies under the lock, then sorts, so assertions do not depend on the order in which
  // candidates happened to be measured.
  std::vector<std::string> measured_sorted() {
    std::lock_guard lock(mutex);
    std::vector<std::string> out = measured;
    std::ranges::sort(out);
    return out;
  }
};

// Both lambdas capture the shared_ptr by value, so the disk lives as long as any copy of the
// settings, including one held by a worker still running after the test returned.
HoardsSettings settings_for(const std::shared_ptr<FakeDisk>& disk) {
  HoardsSettings settings;
  settings.overall_wait = 30s;  // a guard against hangs only; every run here ends sooner
  settings.probe_wait = 2s;
  settings.probe = [disk](const std::string& path) {
    // The sleep is one second, shorter than the default probe_wait of 2s, so a hanging folder only
    // outlasts the wait when a test lowers probe_wait below a second; after the sleep the verdict
    // lookup still runs.
    if (disk->hanging.contains(path)) std::this_thread::sleep_for(1s);
    // Checked after the hang, so a folder in both sets still throws, only later.
    if (disk->throwing.contains(path)) throw std::runtime_error("probe gave up");
    const auto verdict = disk->verdicts.find(path);
    return verdict == disk->verdicts.end() ? FolderAccess::readable : verdict->second;
  };
  settings.measure = [disk](const std::string& path) {
    std::this_thread::sleep_for(disk->measure_delay);
    std::lock_guard lock(disk->mutex);
    // Every measured path is recorded, zero-sized ones included, so tests can tell "measured and
    // light" from "never measured".
    disk->measured.push_back(path);
    const auto size = disk->sizes.find(path);
    return size == disk->sizes.end() ? std::uint64_t{0} : size->second;
  };
  return settings;
}

// A home folder of its own for each test, with the data folder (and so the
// state database) outside it and no user-dirs.dirs unless a test writes one.
class FolderHoards : public ::testing::Test {
 protected:
  // An empty relative path yields the home folder itself; anything else is joined under "home/".
  std::string home(const std::string& relative = "") const {
    return relative.empty() ? tree_.path("home") : tree_.path("home/" + relative);
  }
  void dirs(std::initializer_list<const char*> relatives) const {
    for (const char* relative : relatives) tree_.dir("home/" + std::string(relative));
  }

  // A database that cannot be opened reads as nothing learned rather than failing the test; paths
  // are sorted so comparisons ignore storage order.
  std::vector<std::string> learned() const {
    auto db = open_state_db();
    if (!db) return {};
    std::vector<std::string> paths = db->learned_zones();
    std::ranges::sort(paths);
    return paths;
  }
  // Seeds the state database before a run so tests can see how folder_hoards treats zones it
  // already knows; an ASSERT failing here returns only from this helper, and gtest still marks the
  // test failed.
  void learn(const std::string& path) const {
    auto db = open_state_db();
    ASSERT_TRUE(db) << db.error().message;
    ASSERT_TRUE(db->remember_zone(path, 5 * kGiB, 1));
  }

  // Declared first because the guards below are built from tree_.path and members initialise in
  // declaration order.
  TempTree tree_;
  EnvGuard home_guard_{"HOME", tree_.path("home")};
  EnvGuard data_guard_{"XDG_DATA_HOME", tree_.path("data")};
  // XDG_CONFIG_HOME is left unset, so user-dirs.dirs is looked for in .config under this temporary
  // home, where the videos-folder test writes it.
  EnvGuard config_guard_{"XDG_CONFIG_HOME", std::nullopt};
  std::shared_ptr<FakeDisk> disk_ = std::make_shared<FakeDisk>();
};

// Keeps report order, so comparing its result also checks the ranking.
std::vector<std::string> paths_of(const HoardReport& report) {
  std::vector<std::string> paths;
  for (const PathSize& entry : report.entries) paths.push_back(entry.path);
  return paths;
}

TEST_F(FolderHoards, SmallHomeListsNothingButCountsWhatItMeasured) {
  tree_.file("home/.cache/pip/wheel", 100000);
  tree_.file("home/Documents/notes", 30000);
  // Expected from allocated blocks, not file lengths, because the real measurement counts what the
  // files occupy on disk.
  const std::uint64_t expected =
      TempTree::allocated(home(".cache/pip/wheel")) + TempTree::allocated(home("Documents/notes"));

  // The real probe and the real measurement.
  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0);
  EXPECT_TRUE(r.complete);
  EXPECT_TRUE(r.entries.empty());
  EXPECT_TRUE(r.inaccessible.empty());
  // Only listed entries count towards total_bytes; everything measured, however light, counts
  // towards measured_total_bytes.
  EXPECT_EQ(r.total_bytes, 0);
  EXPECT_EQ(r.measured_total_bytes, static_cast<std::int64_t>(expected));
  // Folders below the threshold are not learned.
  EXPECT_TRUE(learned().empty());
}

TEST_F(FolderHoards, ListsFromExactlyOneGibibyteHeaviestFirstAndLearnsThem) {
  dirs({".cache/exact", ".cache/just_under", ".config/heavy", "Documents"});
  disk_->sizes = {{home(".cache/exact"), kGiB},
                  {home(".cache/just_under"), kGiB - 1},
                  {home(".config/heavy"), 3 * kGiB},
                  {home("Documents"), kGiB}};  // as heavy as exact, later zone

  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0, settings_for(disk_));
  ASSERT_TRUE(r.complete);
  // Heaviest first; exact and Documents tie at kGiB, and the .cache zone comes before the home
  // folder itself, so exact is listed first.
  EXPECT_EQ(paths_of(r), (std::vector<std::string>{home(".config/heavy"), home(".cache/exact"),
                                                   home("Documents")}));
  // 3 + 1 + 1 GiB from the three listed folders.
  EXPECT_EQ(r.total_bytes, static_cast<std::int64_t>(5 * kGiB));
  // The listed 5 GiB plus just_under's kGiB - 1, which was measured but not listed.
  EXPECT_EQ(r.measured_total_bytes, static_cast<std::int64_t>(6 * kGiB - 1));
  EXPECT_EQ(learned(), (std::vector<std::string>{home(".cache/exact"), home(".config/heavy"),
                                                 home("Documents")}));
}

// Sizes kGiB + i * 1000 make every folder heavy enough and give each a distinct weight, so the
// ranking is fixed.
TEST_F(FolderHoards, TwentyHeavyFoldersAreAllLearnedAndTheHeaviestFifteenListed) {
  std::vector<std::string> all;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "Heavy" + std::to_string(100 + i);
    tree_.dir("home/" + name);
    all.push_back(home(name));
    disk_->sizes[home(name)] = kGiB + static_cast<std::uint64_t>(i) * 1000;
  }

  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0, settings_for(disk_));
  // Listing stops at the fifteen heaviest, Heavy119 down to Heavy105.
  ASSERT_EQ(r.entries.size(), 15u);
  std::int64_t sum = 0;
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(r.entries[i].path, all[19 - i]) << "place " << i;
    sum += r.entries[i].bytes;
  }
  // total_bytes sums the fifteen listed entries only, not all twenty measured.
  EXPECT_EQ(r.total_bytes, sum);
  // The names are fixed-width numbers, so creation order is already sorted order and matches
  // learned() for all twenty.
  EXPECT_EQ(learned(), all);
}

TEST_F(FolderHoards, LearnedZonesAreMeasuredForgottenOrLeftAlone) {
  dirs({".cache/pip"});
  // Outside every zone, so it can only be measured because it was learned.
  tree_.dir("elsewhere/models");  // same file system, outside every zone
  learn(tree_.path("elsewhere/models"));
  learn(home("Deleted since"));  // no longer there
  // Double and trailing slashes make this the same folder as the .cache/pip candidate, which must
  // still be measured just once.
  learn(home(".cache//pip/"));   // the zone candidate written another way
  disk_->sizes = {{tree_.path("elsewhere/models"), 2 * kGiB}};

  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0, settings_for(disk_));
  // Each folder appears once: the learned spelling of .cache/pip does not add a second
  // measurement, and the deleted folder is not measured.
  EXPECT_EQ(disk_->measured_sorted(),
            (std::vector<std::string>{tree_.path("elsewhere/models"), home(".cache/pip")}));
  // Only the 2 GiB learned folder reaches the threshold; .cache/pip weighs 0.
  EXPECT_EQ(paths_of(r), std::vector<std::string>{tree_.path("elsewhere/models")});
  // The missing folder is forgotten, while the 0-byte .cache/pip keeps its entry under the
  // spelling it was stored with.
  EXPECT_EQ(learned(),
            (std::vector<std::string>{tree_.path("elsewhere/models"), home(".cache//pip/")}));
}

// The zone of each candidate, as the rank of the zone in reading order.
int zone_rank(const std::string& relative) {
  // Longer prefixes come before the ones they extend, so ".local/share/x" ranks in .local/share/
  // rather than .local/, and ".var/app/" before ".var/".
  static const std::vector<std::string> kZones = {".local/share/", ".local/", ".cache/", ".config/",
                                                  ".var/app/",     ".var/",   "snap/",   "Videos/"};
  for (std::size_t i = 0; i < kZones.size(); ++i) {
    // The first matching prefix decides the rank.
    if (relative.starts_with(kZones[i])) return static_cast<int>(i);
  }
  return static_cast<int>(kZones.size());  // the home folder itself
}

TEST_F(FolderHoards, CandidatesAreTheSubfoldersOfTheZonesThatAreNotZonesOrTrash) {
  // Zones themselves, the Trash folders, and the com.apple.x and group.com.apple.y folders under
  // .config are not expected as candidates, while .config/com.apples is.
  dirs({".local/share/app", ".local/share/Trash/files", ".local/bin", ".local/state", ".cache/pip",
        ".config/com.apple.x", ".config/group.com.apple.y", ".config/com.apples",
        ".var/app/org.gimp", ".var/other", "snap/firefox", "Videos/trip", "Documents", ".Trash",
        ".Trash-0", ".Trash-1000"});
  // A symbolic link to a folder is not measured, and neither is the plain file below.
  tree_.symlink(home("Documents"), "home/link_to_documents");
  tree_.file("home/notes.txt", 10);
  const std::vector<std::string> expected = {
      ".cache/pip",        ".config/com.apples", ".local/bin", ".local/share/app", ".local/state",
      ".var/app/org.gimp", ".var/other",         "Documents",  "Videos/trip",      "snap/firefox"};
  // Giving every candidate the same weight leaves candidate order as the only thing that decides
  // listing order.
  for (const std::string& relative : expected) disk_->sizes[home(relative)] = 2 * kGiB;

  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0, settings_for(disk_));
  std::vector<std::string> want;
  for (const std::string& relative : expected) want.push_back(home(relative));
  std::ranges::sort(want);
  EXPECT_EQ(disk_->measured_sorted(), want);

  // Equally heavy, so listed in candidate order: zone after zone.
  ASSERT_EQ(r.entries.size(), expected.size());
  for (std::size_t i = 1; i < r.entries.size(); ++i) {
    // Strips the home folder and the following slash so zone_rank sees a relative path.
    const std::string before = r.entries[i - 1].path.substr(home().size() + 1);
    const std::string after = r.entries[i].path.substr(home().size() + 1);
    // Ranks may repeat within a zone but must never go down.
    EXPECT_LE(zone_rank(before), zone_rank(after)) << before << " listed before " << after;
  }
}

TEST_F(FolderHoards, VideosFolderComesFromUserDirsAndTheFoldersAboveItAreZones) {
  dirs({"Media/Clips/trip", "Media/Music", "Media/Photos", "Videos/old", ".config", "Deep/A/B/trip",
        "Deep/A/other", "Deep/side"});
  // Two settings: a videos folder two levels down without a trailing slash, and one three levels
  // down with a trailing slash.
  for (const char* videos : {"$HOME/Media/Clips", "$HOME/Deep/A/B/"}) {
    SCOPED_TRACE(videos);
    // The temporary stream is flushed and closed at the end of this statement, before
    // folder_hoards reads the file; each pass overwrites the previous one.
    std::ofstream(home(".config/user-dirs.dirs")) << "# written by xdg-user-dirs-update\n"
                                                  << "XDG_MUSIC_DIR=\"$HOME/Media/Music\"\n"
                                                  << "XDG_VIDEOS_DIR=\"" << videos << "\"\n";
    // A fresh disk per pass keeps the first pass's measurements out of the second pass's
    // comparison.
    disk_ = std::make_shared<FakeDisk>();
    folder_hoards(Lang::en, discard_progress(), 0, 0, settings_for(disk_));
    // A folder holding the videos folder is measured child by child, so its
    // other children are not lost between the zones; ~/Videos is an
    // ordinary folder now.
    std::vector<std::string> want = {home("Videos")};
    // With Media/Clips as the videos folder, Media and Media/Clips are zones, so Music, Photos and
    // the videos child trip are measured separately, and Deep is measured whole.
    if (std::string_view(videos).find("Media") != std::string_view::npos) {
      want.insert(want.end(), {home("Deep"), home("Media/Clips/trip"), home("Media/Music"),
                               home("Media/Photos")});
    } else {
      // With Deep/A/B as the videos folder, Deep, Deep/A and Deep/A/B are zones, so their other
      // children are measured one by one and Media is measured whole.
      want.insert(want.end(),
                  {home("Deep/A/B/trip"), home("Deep/A/other"), home("Deep/side"), home("Media")});
    }
    std::ranges::sort(want);
    EXPECT_EQ(disk_->measured_sorted(), want);
  }
}

// Root lists every folder: the engine, as another user, finds ~/.cache shut.
TEST_F(FolderHoards, AZoneThatCannotBeListedIsInaccessibleNotUnmeasured) {
  // Skipped for ordinary users, who cannot switch to another user.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the engine as another user";
  dirs({".cache/pip", "Documents"});
  tree_.file("home/.cache/pip/wheel", 4096);
  ::chmod(home(".cache").c_str(), 0700);  // root's own; nobody may list it
  // The group is dropped before the user because, once setuid succeeds, the process may no longer
  // change its group; the function returns false if either step fails.
  const auto r = testing::run_prepared_child(
      {testing::engine_bin(), "--json", "hoards"},
      [](void*) { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }, nullptr);
  // Exit status 77 is read as the child failing to give up root, and the test is skipped rather
  // than failed.
  if (r.exit_status == 77) GTEST_SKIP() << "cannot give up root: " << r.err;
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const auto report = nlohmann::json::parse(r.out);
  // The zone itself is reported inaccessible, not its children, and the report still counts as
  // complete.
  EXPECT_EQ(report["inaccessible"], nlohmann::json::array({home(".cache")}));
  EXPECT_EQ(report["complete"], true);
}

TEST(HoardsVideosFolder, ReadsTheVideosLineAsTheShellWould) {
  struct Case {
    const char* text;
    std::optional<std::string> folder;
  };
  // $HOME stands for "/h"; the cases cover surrounding spaces, a carriage return, trailing
  // slashes, backslash escapes, unquoted values and a repeated key where the last line wins, while
  // comments, other keys, relative paths, $HOMEWARD and empty text give no folder.
  const Case cases[] = {
      {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", "/h/Videos"},
      {"  XDG_VIDEOS_DIR = \"$HOME/My Videos/\"  \r\n", "/h/My Videos"},
      {"XDG_VIDEOS_DIR=\"/srv/films\"", "/srv/films"},
      {"XDG_VIDEOS_DIR=\"$HOME/a\\\"b\\$c\"\n", "/h/a\"b$c"},
      {"XDG_VIDEOS_DIR=\"$HOME\"\n", "/h"},  // xdg-user-dirs' way of saying "none"
      {"XDG_VIDEOS_DIR=/srv/plain\n", "/srv/plain"},
      {"XDG_VIDEOS_DIR=\"$HOME/first\"\nXDG_VIDEOS_DIR=\"$HOME/second\"\n", "/h/second"},
      {"# XDG_VIDEOS_DIR=\"$HOME/commented\"\n", std::nullopt},
      {"XDG_VIDEOS_DIRS=\"$HOME/other\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
      {"XDG_VIDEOS_DIR=\"relative/path\"\n", std::nullopt},
      {"XDG_VIDEOS_DIR=\"$HOMEWARD/x\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::parse_user_dir(c.text, "XDG_VIDEOS_DIR", "/h"), c.folder) << c.text;
  }
}

TEST_F(FolderHoards, ProbesDecideMeasuredLockedOrSkipped) {
  dirs({".cache/readable", ".cache/refused", ".cache/gone", ".cache/hangs", ".cache/gave_up"});
  disk_->verdicts = {{home(".cache/refused"), FolderAccess::locked},
                     {home(".cache/gone"), FolderAccess::skipped}};
  disk_->hanging = {home(".cache/hangs")};
  disk_->throwing = {home(".cache/gave_up")};
  HoardsSettings settings = settings_for(disk_);
  // 100ms is below the one-second hang, so the hanging probe runs out of time.
  settings.probe_wait = 100ms;

  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0, settings);
  // Probes that time out or throw do not make the report incomplete.
  EXPECT_TRUE(r.complete);
  // Only the readable folder is measured; a skipped folder is neither measured nor reported.
  EXPECT_EQ(disk_->measured_sorted(), std::vector<std::string>{home(".cache/readable")});
  // Locked, timed-out and failed probes all land in inaccessible, in byte order.
  EXPECT_EQ(r.inaccessible, (std::vector<std::string>{home(".cache/gave_up"), home(".cache/hangs"),
                                                      home(".cache/refused")}));
}

TEST_F(FolderHoards, LockedMobileSyncComesFirstThenByteOrder) {
  // The escaped bytes exceed 0x7F, so in byte order that name sorts after "bz", whose 'z' is 0x7A.
  dirs({".cache/aaa", ".config/b\xC3\xA9", ".config/bz", ".local/share/MobileSync"});
  for (const char* relative :
       {".cache/aaa", ".config/b\xC3\xA9", ".config/bz", ".local/share/MobileSync"}) {
    disk_->verdicts[home(relative)] = FolderAccess::locked;
  }

  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0, settings_for(disk_));
  // MobileSync comes first even though its zone would sort it last; the rest follow byte order.
  EXPECT_EQ(r.inaccessible,
            (std::vector<std::string>{home(".local/share/MobileSync"), home(".cache/aaa"),
                                      home(".config/bz"), home(".config/b\xC3\xA9")}));
}

TEST_F(FolderHoards, OverrunGivesTheIncompleteReportWhileTheWorkerStillLearns) {
  dirs({".cache/slow"});
  disk_->sizes = {{home(".cache/slow"), 2 * kGiB}};
  // Measuring takes 600ms, well past the 100ms overall wait set below.
  disk_->measure_delay = 600ms;
  HoardsSettings settings = settings_for(disk_);
  settings.overall_wait = 100ms;
  settings.result_grace = 50ms;

  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0, settings);
  // After an overrun nothing partial is returned: no entries, no inaccessible folders and zero
  // totals, with elapsed_ms at least the overall wait.
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.entries.empty());
  EXPECT_TRUE(r.inaccessible.empty());
  EXPECT_EQ(r.total_bytes, 0);
  EXPECT_EQ(r.measured_total_bytes, 0);
  EXPECT_GE(r.elapsed_ms, 100u);

  // The abandoned worker records what it found once it gets there.
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (learned().empty() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(learned(), std::vector<std::string>{home(".cache/slow")});
}

TEST_F(FolderHoards, ProgressComesOnTheCallersThreadOncePerCandidate) {
  dirs({".cache/a", ".cache/b", "Documents"});
  struct Call {
    std::thread::id thread;
    std::uint32_t pct;
    std::string message;
  };
  std::vector<Call> calls;
  // Records the thread of each call so the test can check every report came on the caller's
  // thread.
  const ProgressSink sink = [&](std::uint32_t pct, std::string_view message) {
    calls.push_back({std::this_thread::get_id(), pct, std::string(message)});
  };

  folder_hoards(Lang::en, sink, 10, 50, settings_for(disk_));
  // Messages are the localised label, a fullwidth colon and the path written with ~ for home.
  const std::string prefix = lookup_text("progress.hoards", Lang::en) + "\uFF1A";
  std::multiset<std::string> messages;
  // Multisets, because only the set of values is checked, not the order candidates finish in.
  std::multiset<std::uint32_t> pcts;
  for (const Call& call : calls) {
    EXPECT_EQ(call.thread, std::this_thread::get_id());
    messages.insert(call.message);
    pcts.insert(call.pct);
  }
  EXPECT_EQ(messages, (std::multiset<std::string>{prefix + "~/.cache/a", prefix + "~/.cache/b",
                                                  prefix + "~/Documents"}));
  EXPECT_EQ(pcts, (std::multiset<std::uint32_t>{26, 43, 60}));  // 10 + done x 50 / 3

  calls.clear();
  // With start 90 and span 39 the three steps would be 103, 116 and 129; all are capped, so the
  // largest reported value is exactly 100.
  folder_hoards(Lang::en, sink, 90, 39, settings_for(disk_));
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(std::ranges::max(calls, {}, &Call::pct).pct, 100u);  // capped
}

TEST_F(FolderHoards, WithoutTheDatabaseStillReports) {
  dirs({".cache/big"});
  // A file where the data folder should be stops the state database from being created.
  tree_.file("data", 1);  // a file where the data folder should be
  disk_->sizes = {{home(".cache/big"), 2 * kGiB}};

  const HoardReport r = folder_hoards(Lang::en, discard_progress(), 0, 0, settings_for(disk_));
  EXPECT_TRUE(r.complete);
  // The report is still produced without the database.
  EXPECT_EQ(paths_of(r), std::vector<std::string>{home(".cache/big")});
}

// Other file systems, in a mount namespace of a child test process: a mount
// inside a zone stays out, a zone that is a mount of its own is measured on
// its own device, and a learned zone on another device is kept but not
// measured.
struct MountPlan {
  std::string home;
};

// Runs in the child before the test body: a private mount namespace keeps the tmpfs mounts out of
// the parent, and any failed step returns false.
bool mount_in_home(void* context) {
  const auto* plan = static_cast<MountPlan*>(context);
  if (!testing::enter_private_mount_namespace()) return false;
  for (const char* name : {"/mnt", "/Videos"}) {
    const std::string target = plan->home + name;
    if (::mount("none", target.c_str(), "tmpfs", 0, nullptr) != 0) return false;
  }
  // The fresh tmpfs hides whatever was under the mount point, so big and clip must be created
  // after mounting.
  return ::mkdir((plan->home + "/mnt/big").c_str(), 0755) == 0 &&
         ::mkdir((plan->home + "/Videos/clip").c_str(), 0755) == 0;
}

TEST_F(FolderHoards, OtherFileSystemsStayOutUnlessTheyAreAZone) {
  // Mount points must exist before the child mounts over them.
  dirs({"Documents", "mnt", "Videos"});
  // Learned in the parent's database, which the child opens through the data path passed below.
  learn(home("mnt/big"));
  // The child cannot see this fixture, so the home and data paths reach it through the
  // environment.
  EnvGuard child_home("TESSARINE_TEST_HOARDS_HOME", home());
  EnvGuard child_data("TESSARINE_TEST_HOARDS_DATA", tree_.path("data"));
  MountPlan plan{home()};

  // Runs the disabled test by name in a child process, after mount_in_home.
  const auto r = testing::run_test_in_child(
      "FolderHoardsMountChild.DISABLED_MeasuresInItsOwnNamespace", mount_in_home, &plan);
  if (r.exit_status == 77) GTEST_SKIP() << "this test needs to mount (root in a mount namespace)";
  EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
}

// Run only by the test above, inside its mount namespace.
TEST(FolderHoardsMountChild, DISABLED_MeasuresInItsOwnNamespace) {
  const char* home = std::getenv("TESSARINE_TEST_HOARDS_HOME");
  const char* data = std::getenv("TESSARINE_TEST_HOARDS_DATA");
  // Fails when run directly, without the variables the parent sets.
  ASSERT_TRUE(home != nullptr && data != nullptr) << "started on its own";
  EnvGuard home_guard("HOME", home);
  EnvGuard data_guard("XDG_DATA_HOME", data);
  const std::string h = home;
  auto disk = std::make_shared<FakeDisk>();

  folder_hoards(Lang::en, discard_progress(), 0, 0, settings_for(disk));
  // Documents is measured; mnt, a mount inside the home zone, stays out; the Videos zone is its
  // own mount, so its child clip is measured; mnt/big, learned but on another device, is not
  // measured.
  EXPECT_EQ(disk->measured_sorted(),
            (std::vector<std::string>{h + "/Documents", h + "/Videos/clip"}));
  auto db = open_state_db();
  ASSERT_TRUE(db);
  // The learned zone on the other device is kept, not forgotten.
  EXPECT_EQ(db->learned_zones(), std::vector<std::string>{h + "/mnt/big"});
}

}  // namespace
}  // namespace tessarine
