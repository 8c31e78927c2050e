// "special-check" through the real engine binary, on Codex homes built here:
// a configuration file, a usage ledger, capture folders and a call log whose
// figures are known, so that each verdict and each figure can be checked.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/mount_namespace.h"
#include "support/temp_tree.h"

namespace tessarine::engine {
namespace {

using nlohmann::json;
using testing::TempTree;

std::int64_t now() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

std::string utc_stamp(std::int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  ::gmtime_r(&tt, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &tm);
  return text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Thread {
  const char* id;
  std::int64_t created_ago;  // seconds before now
  std::int64_t updated_ago;
  std::int64_t tokens;
  const char* cwd;
};

struct Call {
  std::int64_t ago;
  const char* cwd;  // nullptr: the call names no folder
};

// A home with a Codex folder, a temporary folder and a data folder.
class CodexHome {
 public:
  std::string codex(const std::string& rel = "") const { return t_.path("home/.codex/" + rel); }
  std::string capture(const std::string& rel = "") const { return t_.path("tmp/chronicle/" + rel); }
  std::string ledger() const { return codex("state_5.sqlite"); }

  std::vector<std::string> env() const {
    return {"HOME=" + t_.path("home"), "TMPDIR=" + t_.path("tmp"),
            "XDG_DATA_HOME=" + t_.path("data"), "CODEX_HOME="};
  }

  void config(const std::string& toml) const { write(codex("config.toml"), toml); }

  // The ledger as Codex leaves it once closed: in WAL mode with no side
  // files left (the last connection checkpoints and removes them), or in
  // rollback mode.
  void threads(const std::vector<Thread>& rows, bool wal = false) const {
    t_.dir("home/.codex");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ledger().c_str(), &db), SQLITE_OK);
    if (wal) exec(db, "PRAGMA journal_mode = WAL");
    exec(db,
         "CREATE TABLE IF NOT EXISTS threads (id TEXT PRIMARY KEY, created_at INTEGER, updated_at "
         "INTEGER, "
         "cwd TEXT, tokens_used INTEGER, archived INTEGER DEFAULT 0)");
    // An older ledger beside the newest: it must not be the one read.
    for (const Thread& r : rows) {
      std::ostringstream sql;
      sql << "INSERT OR REPLACE INTO threads (id, created_at, updated_at, cwd, tokens_used) VALUES "
             "('"
          << r.id << "', " << now() - r.created_ago << ", " << now() - r.updated_ago << ", '"
          << r.cwd << "', " << r.tokens << ")";
      exec(db, sql.str().c_str());
    }
    sqlite3_close(db);
  }

  // Screenshots written `ago` seconds ago, and OCR sidecars.
  void frames(int count, std::int64_t ago, int first = 0) const {
    for (int i = first; i < first + count; ++i) {
      const std::string p =
          "tmp/chronicle/screen_recording/frame-" + std::to_string(i) + "-0000Z.jpg";
      t_.file(p, 5000);
      const timespec times[2] = {{now() - ago, 0}, {now() - ago, 0}};
      ::utimensat(AT_FDCWD, t_.path(p).c_str(), times, 0);
    }
  }
  void ocr_files(int count, int first = 0) const {
    for (int i = first; i < first + count; ++i) {
      t_.file(
          "tmp/chronicle/screen_recording/seg" + std::to_string(i) + "-display-1-latest.ocr.jsonl",
          300);
    }
  }
  void summaries(int count, int first = 0) const {
    for (int i = first; i < first + count; ++i)
      t_.file("home/.codex/memories/m" + std::to_string(i) + ".md", 100);
  }
  void calls(const std::vector<Call>& calls) const {
    std::string log;
    for (const Call& c : calls) {
      json line = {{"ts", now() - c.ago}};
      if (c.cwd != nullptr) line["cwd"] = c.cwd;
      log += line.dump() + "\n";
    }
    log += "not json\n{\"cwd\": \"no time\"}\n";  // passed over
    std::ofstream(capture("model_calls.jsonl"), std::ios::app) << log;
  }

  // A session log of responses of `tokens` each, `ago` seconds before now,
  // written as the app writes them: a token_count line with the response's
  // tokens and the running total.
  void session_log(const std::vector<std::pair<std::int64_t, std::int64_t>>& turns) const {
    const std::string day = utc_stamp(now()).substr(0, 10);
    std::string log;
    std::int64_t running = 0;
    for (const auto& [ago, tokens] : turns) {
      running += tokens;
      std::string at = utc_stamp(now() - ago);
      at[10] = 'T';
      const json info = {{"last_token_usage", {{"total_tokens", tokens}}},
                         {"total_token_usage", {{"total_tokens", running}}}};
      log += json{{"timestamp", at},
                  {"type", "event_msg"},
                  {"payload", {{"type", "token_count"}, {"info", info}}}}
                 .dump() +
             "\n";
    }
    write(codex("sessions/" + day.substr(0, 4) + "/" + day.substr(5, 2) + "/" + day.substr(8, 2) +
                "/rollout-" + day + "T00-00-00-t.jsonl"),
          log);
  }
  // What the capture cache occupies: every file's blocks.
  std::int64_t cache_bytes() const { return allocated_below(capture()); }

  json check(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {testing::engine_bin(), "--json", "--lang", "en",
                                     "special-check"};
    argv.insert(argv.end(), args.begin(), args.end());
    testing::ChildOptions options;
    options.env = env();
    const auto r = testing::run_child(argv, "", options);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return json::parse(r.out, nullptr, false);
  }
  json last_hour() const { return check({"--since", utc_stamp(now() - 3600)}); }

  // Every entry below the Codex home and the home itself: name, kind, size,
  // modification time to the nanosecond and a digest of the contents.
  std::vector<std::string> codex_listing() const {
    std::vector<std::string> out;
    const auto describe = [&](const std::filesystem::path& p) {
      struct stat st {};
      if (::lstat(p.c_str(), &st) != 0) return;
      std::string line = p.string() + " " + std::to_string(st.st_mode) + " " +
                         std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
                         "." + std::to_string(st.st_mtim.tv_nsec);
      if (S_ISREG(st.st_mode)) line += " " + std::to_string(std::hash<std::string>{}(read_file(p)));
      out.push_back(std::move(line));
    };
    describe(codex());
    for (const auto& e : std::filesystem::recursive_directory_iterator(codex())) describe(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  const TempTree& tree() const { return t_; }

 private:
  static void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  }
  void write(const std::string& path, const std::string& text) const {
    t_.dir(path.substr(t_.path().size() + 1, path.find_last_of('/') - t_.path().size() - 1));
    std::ofstream(path) << text;
  }
  static std::int64_t allocated_below(const std::string& dir) {
    std::int64_t sum = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
      if (e.is_regular_file()) sum += static_cast<std::int64_t>(TempTree::allocated(e.path()));
    }
    return sum;
  }

  TempTree t_;
};

std::optional<std::int64_t> value(const json& measure) {
  if (measure.at("state") != "known") return std::nullopt;
  return measure.at("value").get<std::int64_t>();
}

const std::vector<Thread> kLedger = {
    {"old", 7200, 7200, 100, "/home/u/proj"},                  // before the window
    {"new", 1800, 600, 50, "/home/u/proj"},                    // created and updated in it
    {"bg-in", 10800, 1200, 70, "/home/u/.codex/chronicle/x"},  // marker row updated in it
    {"bg-old", 18000, 14400, 10, "/tmp/chronicle/y"},          // marker row before it
};

void replace_with_fifo(const std::string& path) {
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// A home where every column has figures.
void fill(const CodexHome& h, const std::vector<Thread>& threads, const std::vector<Call>& calls) {
  h.config("[features]\nchronicle = true\nchronicle_consent_accepted = false\nmemories = true\n");
  h.threads(threads);
  h.frames(3, 600);
  h.frames(2, 7200, 3);
  h.ocr_files(4);
  h.summaries(2);
  h.calls(calls);
}

TEST(SpecialCheckCommand, EveryColumnFilledFromAKnownHome) {
  CodexHome h;
  fill(h, kLedger,
       {{600, "/home/u/.codex/chronicle/x"},
        {500, "/Chronicle/y"},
        {400, nullptr},
        {300, "/home/u"},
        {200, nullptr},
        {7200, "/home/u/.codex/chronicle/x"}});
  h.session_log({{7200, 50}, {600, 30}, {300, 12}});
  const std::string ledger_before = read_file(h.ledger());
  const json r = h.last_hour();
  ASSERT_TRUE(r.is_object());

  // The window ends when the engine reads the clock, a second or so after
  // the test chose its start on a slow run: rates divide by what it measured.
  const double minutes = static_cast<double>(r["window"]["elapsed_secs"].get<std::int64_t>()) / 60;
  EXPECT_EQ(r["window"]["elapsed_secs"].get<std::int64_t>() / 60, 60);
  EXPECT_EQ(r["window"]["mode"], "Explicit window");
  EXPECT_EQ(r["read_only_note_key"], "spc.read_only");
  ASSERT_EQ(r["tools"].size(), 1u);
  const json& tool = r["tools"][0];
  EXPECT_EQ(tool["id"], "chatgpt_chronicle");

  const json& a = tool["capture"];
  EXPECT_EQ(value(a["frames"]), 3);
  EXPECT_DOUBLE_EQ(a["frames_per_min"].get<double>(), 3 / minutes);
  EXPECT_EQ(value(a["ocr_files"]), 4);
  EXPECT_EQ(value(a["cache_bytes"]), h.cache_bytes());
  EXPECT_FALSE(a["cache_is_delta"].get<bool>());
  EXPECT_FALSE(a.contains("cache_mb_per_min"));  // a total has no rate

  const json& b = tool["billed"];
  EXPECT_EQ(value(b["calls"]), 5);
  EXPECT_EQ(value(b["calls_attributed"]), 2);  // LIKE ignores case: "/Chronicle/" counts
  EXPECT_EQ(b["attribution_marker"], "%chronicle%");
  EXPECT_EQ(value(b["summaries"]), 2);

  const json& c = tool["ledger"];
  EXPECT_EQ(c["source"], h.ledger());
  EXPECT_EQ(value(c["sessions_total"]), 4);
  EXPECT_EQ(value(c["tokens_total"]), 230);
  EXPECT_EQ(value(c["sessions_in_window"]), 1);
  EXPECT_EQ(value(c["sessions_touched_in_window"]), 2);
  EXPECT_EQ(value(c["attributed_rows_in_window"]), 1);
  EXPECT_EQ(value(c["attributed_rows_total"]), 2);
  EXPECT_EQ(value(c["tokens_in_window"]), 30 + 12);  // from the session log: rows grow in place

  EXPECT_EQ(tool["gap"]["verdict"], "attributed_recorded");
  EXPECT_EQ(tool["status"]["config_enabled"], true);
  EXPECT_EQ(tool["status"]["consent_accepted"], false);
  EXPECT_EQ(tool["status"]["idle_pauses"]["state"], "unknown");
  EXPECT_EQ(tool["notes"].size(),
            1u);  // the window's tokens are known: no note says they cannot be
  EXPECT_EQ(read_file(h.ledger()), ledger_before);
}

TEST(SpecialCheckCommand, EachVerdictFollowsFromCallsAndLedger) {
  const std::vector<Thread> quiet = {{"old", 7200, 7200, 100, "/home/u/proj"},
                                     {"bg-old", 18000, 14400, 10, "/tmp/chronicle/y"}};
  const std::vector<Thread> busy = {{"old", 7200, 7200, 100, "/home/u/proj"},
                                    {"new", 1800, 600, 50, "/home/u/proj"}};
  const std::vector<Call> marked = {{600, "/x/chronicle"}, {300, "/x/chronicle"}};
  const std::vector<Call> plain = {{600, nullptr}, {300, "/home/u"}};
  struct Case {
    const char* name;
    std::vector<Thread> threads;
    std::vector<Call> calls;
    const char* verdict;
  } cases[] = {
      {"marked calls, marked row in window", kLedger, marked, "attributed_recorded"},
      {"marked calls, no marked row in window", quiet, marked, "attributed_gap"},
      {"plain calls, ledger still", quiet, plain, "gap"},
      {"plain calls, ledger moved", busy, plain, "ledger_also_changed"},
      {"calls only before the window", busy, {{7200, "/x/chronicle"}}, "no_background_calls"},
  };
  for (const Case& c : cases) {
    CodexHome h;
    fill(h, c.threads, c.calls);
    const json r = h.last_hour();
    const json& gap = r["tools"][0]["gap"];
    EXPECT_EQ(gap["verdict"], c.verdict) << c.name << ": " << gap.dump();
    if (std::string(c.verdict) == "attributed_gap") {
      EXPECT_EQ(gap["attributed_calls"], 2);
      EXPECT_EQ(gap["ledger_rows_in_window"], 0);
      EXPECT_EQ(gap["ledger_rows_total"], 1);
      EXPECT_EQ(gap["marker"], "%chronicle%");
    }
    if (std::string(c.verdict) == "ledger_also_changed") {
      EXPECT_EQ(gap["calls"], 2);
      EXPECT_EQ(gap["sessions_delta"], 1);
      EXPECT_EQ(gap["sessions_touched"], 1);
    }
  }
}

TEST(SpecialCheckCommand, AnEmptyHomeIsNotEnoughDataAndSaysWhereItLooked) {
  CodexHome h;
  h.tree().dir("home");
  const json r = h.last_hour();
  const json& tool = r["tools"][0];
  EXPECT_EQ(tool["gap"]["verdict"], "unknown");
  const std::string reason = tool["gap"]["reason"];
  EXPECT_NE(reason.find(h.capture("model_calls.jsonl")), std::string::npos) << reason;
  for (const char* key : {"frames", "ocr_files", "cache_bytes"}) {
    EXPECT_EQ(tool["capture"][key]["state"], "unknown") << key;
  }
  EXPECT_NE(tool["capture"]["cache_bytes"]["reason"].get<std::string>().find(
                h.capture().substr(0, h.capture().size() - 1)),
            std::string::npos);
  EXPECT_EQ(tool["ledger"]["sessions_total"]["state"], "unknown");
  EXPECT_NE(
      tool["ledger"]["source"].get<std::string>().find(h.codex().substr(0, h.codex().size() - 1)),
      std::string::npos);
  // The session logs and the memories ledger say where they were looked for.
  EXPECT_NE(
      tool["ledger"]["tokens_in_window"]["reason"].get<std::string>().find(h.codex("sessions")),
      std::string::npos);
  EXPECT_NE(tool["billed"]["summaries_in_window"]["reason"].get<std::string>().find(
                "memories_<N>.sqlite"),
            std::string::npos);
  // Without a configuration file the flags are absent, never guessed.
  EXPECT_FALSE(tool["status"].contains("config_enabled"));
  EXPECT_FALSE(tool["status"].contains("consent_accepted"));
}

TEST(SpecialCheckCommand, BaselineReportsExactlyTheChangeSinceTheReset) {
  CodexHome h;
  fill(h, kLedger, {{600, nullptr}});
  const json missing = h.check({"--baseline"});
  EXPECT_EQ(missing["tools"][0]["notes"][0],
            "No baseline saved yet - run with --reset once to create one.");
  EXPECT_EQ(missing["tools"][0]["gap"]["verdict"], "unknown");

  const json saved = h.check({"--reset"});
  EXPECT_TRUE(saved.contains("baseline_saved_at"));
  const std::int64_t cache_before = h.cache_bytes();
  // One second on, so that what follows is after the saved time.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  h.frames(2, 0, 10);
  h.ocr_files(1, 10);
  h.summaries(3, 10);
  h.calls({{0, "/x/chronicle"}, {0, nullptr}, {0, nullptr}});
  h.threads({{"old", 7200, 0, 160, "/home/u/proj"}, {"later", 0, 0, 40, "/home/u/other"}});

  const json r = h.check({"--baseline"});
  const json& tool = r["tools"][0];
  EXPECT_EQ(r["window"]["mode"], "Since saved baseline");
  EXPECT_TRUE(tool["capture"]["cache_is_delta"].get<bool>());
  EXPECT_EQ(value(tool["capture"]["frames"]), 2);
  EXPECT_EQ(value(tool["capture"]["ocr_files"]), 1);
  EXPECT_EQ(value(tool["capture"]["cache_bytes"]), h.cache_bytes() - cache_before);
  EXPECT_EQ(value(tool["billed"]["summaries"]), 3);
  EXPECT_EQ(value(tool["billed"]["calls"]), 3);
  EXPECT_EQ(value(tool["billed"]["calls_attributed"]), 1);
  EXPECT_EQ(value(tool["ledger"]["tokens_in_window"]), 60 + 40);
  EXPECT_EQ(value(tool["ledger"]["sessions_in_window"]), 1);
  EXPECT_EQ(value(tool["ledger"]["sessions_touched_in_window"]), 2);
  EXPECT_TRUE(tool["notes"].empty());
}

TEST(SpecialCheckCommand, ALockedLedgerIsUnknownAndLeftAsItWas) {
  CodexHome h;
  fill(h, kLedger, {{600, nullptr}});
  const std::string before = read_file(h.ledger());

  // Another process holds the write lock, as Codex mid-transaction would.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(h.ledger().c_str(), &db);
    const bool locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    (void)!::write(ready[1], locked ? "1" : "0", 1);
    ::pause();
    ::_exit(0);
  }
  char locked = '0';
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ASSERT_EQ(locked, '1');

  const auto start = std::chrono::steady_clock::now();
  const json r = h.last_hour();
  const auto took = std::chrono::steady_clock::now() - start;
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  // A hang guard, not a speed goal: the check waits briefly, then says so.
  EXPECT_LT(took, std::chrono::seconds(2));
  const json& ledger = r["tools"][0]["ledger"];
  EXPECT_EQ(ledger["sessions_total"]["state"], "unknown");
  EXPECT_NE(ledger["sessions_total"]["reason"].get<std::string>().find("locked"), std::string::npos)
      << ledger.dump();
  EXPECT_EQ(r["tools"][0]["capture"]["frames"]["state"], "known");  // the rest is still measured
  // Calls were made, but whether the ledger moved cannot be told.
  EXPECT_EQ(r["tools"][0]["gap"]["verdict"], "unknown");
  EXPECT_NE(r["tools"][0]["gap"]["reason"].get<std::string>().find("locked"), std::string::npos);
  EXPECT_EQ(read_file(h.ledger()), before);
}

// The engine in a child whose view of the Codex home is a read-only mount:
// any attempt to write there fails, even for root.
bool codex_home_read_only(void* path) {
  const char* dir = static_cast<const char*>(path);
  return testing::enter_private_mount_namespace() &&
         ::mount(dir, dir, nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, dir, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// A Codex home the reader may not write is read in full and left as it
// was, for either kind of ledger: as root (who ignores mode bits) through a
// read-only bind mount in a namespace of the child's own, else by mode bits.
TEST(SpecialCheckCommand, AReadOnlyCodexHomeIsReadInFull) {
  for (const std::string mode : {"rollback", "wal"}) {
    CodexHome h;
    fill(h, {}, {{600, "/x/chronicle"}});
    h.threads(kLedger, mode == "wal");
    std::string codex = h.codex();
    codex.pop_back();
    const auto before = h.codex_listing();
    const std::vector<std::string> argv = {
        testing::engine_bin(),  "--json", "--lang", "en", "special-check", "--since",
        utc_stamp(now() - 3600)};
    testing::ChildResult r;
    if (::geteuid() == 0) {
      // The prepared child inherits this process's environment.
      const testing::EnvGuard home("HOME", h.tree().path("home"));
      const testing::EnvGuard tmp("TMPDIR", h.tree().path("tmp"));
      const testing::EnvGuard data("XDG_DATA_HOME", h.tree().path("data"));
      const testing::EnvGuard codex_home("CODEX_HOME", std::nullopt);
      r = testing::run_prepared_child(argv, codex_home_read_only, codex.data());
      if (r.exit_status == 77) GTEST_SKIP() << "cannot make a read-only mount here";
    } else {
      ASSERT_EQ(::chmod(codex.c_str(), 0555), 0);
      testing::ChildOptions options;
      options.env = h.env();
      r = testing::run_child(argv, "", options);
      ::chmod(codex.c_str(), 0755);
    }
    ASSERT_EQ(r.exit_status, 0) << mode << ": " << r.err;
    const json j = json::parse(r.out);
    const json& tool = j["tools"][0];
    EXPECT_EQ(value(tool["ledger"]["sessions_total"]), 4) << mode << ": " << tool["ledger"].dump();
    EXPECT_EQ(tool["status"]["config_enabled"], true);
    EXPECT_EQ(value(tool["billed"]["summaries"]), 2);
    EXPECT_EQ(tool["gap"]["verdict"], "attributed_recorded");
    // The chmod above and back changes only the folder's change time, which
    // the listing leaves out.
    EXPECT_EQ(h.codex_listing(), before) << mode;
  }
}

const char* kLedgerModes[] = {"rollback", "wal"};

// The check writes nothing where it looks: every mode leaves the Codex home
// exactly as it was, for a WAL ledger (whose side files SQLite would create
// when opened normally) and a rollback one alike.
TEST(SpecialCheckCommand, EveryModeLeavesTheCodexHomeAsItWas) {
  for (const std::string mode : kLedgerModes) {
    CodexHome h;
    fill(h, {}, {{600, "/x/chronicle"}});
    h.threads(kLedger, mode == "wal");
    ASSERT_FALSE(std::filesystem::exists(h.ledger() + "-wal")) << mode;
    const auto before = h.codex_listing();
    for (const auto& args :
         {std::vector<std::string>{"--since", utc_stamp(now() - 3600)},
          std::vector<std::string>{"--reset"}, std::vector<std::string>{"--baseline"}}) {
      const json r = h.check(args);
      if (args[0] != "--reset") {
        EXPECT_EQ(value(r["tools"][0]["ledger"]["sessions_total"]), 4)
            << mode << " " << args[0] << " " << r.dump();
      }
      EXPECT_EQ(h.codex_listing(), before) << mode << " " << args[0];
    }
  }
}

// While Codex has the WAL ledger open, rows it has not yet copied into the
// main file are in the -wal file: the check reads them as SQLite normally
// does, not as if the main file were all there is.
TEST(SpecialCheckCommand, AnOpenWalLedgerIsReadWithItsLog) {
  CodexHome h;
  fill(h, {}, {{600, nullptr}});
  h.threads(kLedger, true);
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(h.ledger().c_str(), &writer), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(
          writer,
          "PRAGMA wal_autocheckpoint = 0; INSERT INTO threads (id, created_at, updated_at, cwd, "
          "tokens_used) VALUES ('late', 0, 0, '/p', 5)",
          nullptr, nullptr, nullptr),
      SQLITE_OK);
  ASSERT_TRUE(std::filesystem::exists(h.ledger() + "-wal"));
  const json r = h.last_hour();
  sqlite3_close(writer);
  EXPECT_EQ(value(r["tools"][0]["ledger"]["sessions_total"]), 5) << r["tools"][0]["ledger"].dump();
}

// Hostile things where the check expects a file. Each run must end (the
// child is killed after 30 s, failing the test instead of hanging it) with
// that one measure unknown, saying what was found, and the rest measured.
TEST(SpecialCheckCommand, HostilePlacesAreUnknownWithWhatWasFound) {
  struct Case {
    const char* name;
    void (*plant)(const CodexHome&);
    const char* measure;  // "calls", "ledger" or "config"
    const char* reason;
  } cases[] = {
      {"FIFO as config.toml", [](const CodexHome& h) { replace_with_fifo(h.codex("config.toml")); },
       "config", "named pipe"},
      {"FIFO as the ledger", [](const CodexHome& h) { replace_with_fifo(h.ledger()); }, "ledger",
       "named pipe"},
      {"FIFO as the ledger's -wal",
       [](const CodexHome& h) { replace_with_fifo(h.ledger() + "-wal"); }, "ledger", "named pipe"},
      {"FIFO as the call log",
       [](const CodexHome& h) { replace_with_fifo(h.capture("model_calls.jsonl")); }, "calls",
       "named pipe"},
      {"call log linked to /dev/zero",
       [](const CodexHome& h) {
         std::filesystem::remove(h.capture("model_calls.jsonl"));
         std::filesystem::create_symlink("/dev/zero", h.capture("model_calls.jsonl"));
       },
       "calls", "symbolic link"},
      {"folder as the call log",
       [](const CodexHome& h) {
         std::filesystem::remove(h.capture("model_calls.jsonl"));
         std::filesystem::create_directory(h.capture("model_calls.jsonl"));
       },
       "calls", "folder"},
      {"folder as config.toml",
       [](const CodexHome& h) {
         std::filesystem::remove(h.codex("config.toml"));
         std::filesystem::create_directory(h.codex("config.toml"));
       },
       "config", "folder"},
      {"folder as the ledger",
       [](const CodexHome& h) {
         std::filesystem::remove(h.ledger());
         std::filesystem::create_directory(h.ledger());
       },
       "ledger", "folder"},
      {"a call-log line past 1 MiB",
       [](const CodexHome& h) {
         std::ofstream(h.capture("model_calls.jsonl"), std::ios::app)
             << std::string((1 << 20) + 10, 'x') << "\n";
       },
       "calls", "longer than 1 MiB"},
      {"a call log past 256 MiB",
       [](const CodexHome& h) {
         std::filesystem::resize_file(h.capture("model_calls.jsonl"),
                                      (std::uintmax_t{256} << 20) + 1);
       },
       "calls", "larger than 256 MiB"},
  };
  for (const Case& c : cases) {
    CodexHome h;
    fill(h, kLedger, {{600, "/x/chronicle"}});
    c.plant(h);
    const json r = h.last_hour();
    ASSERT_TRUE(r.is_object()) << c.name;
    const json& tool = r["tools"][0];
    const std::string what = c.measure;
    const auto reason_has = [&](const json& reason) {
      return reason.is_string() && reason.get<std::string>().find(c.reason) != std::string::npos;
    };
    if (what == "calls") {
      EXPECT_EQ(tool["billed"]["calls"]["state"], "unknown") << c.name;
      EXPECT_TRUE(reason_has(tool["billed"]["calls"]["reason"]))
          << c.name << ": " << tool["billed"].dump();
    } else {
      EXPECT_EQ(value(tool["billed"]["calls"]), 1) << c.name;
    }
    if (what == "ledger") {
      EXPECT_EQ(tool["ledger"]["sessions_total"]["state"], "unknown") << c.name;
      EXPECT_TRUE(reason_has(tool["ledger"]["sessions_total"]["reason"]))
          << c.name << ": " << tool["ledger"].dump();
    } else {
      EXPECT_EQ(value(tool["ledger"]["sessions_total"]), 4) << c.name;
    }
    if (what == "config") {
      EXPECT_FALSE(tool["status"].contains("config_enabled")) << c.name;
      EXPECT_TRUE(reason_has(tool["status"]["config_reason"]))
          << c.name << ": " << tool["status"].dump();
    } else {
      EXPECT_EQ(tool["status"]["config_enabled"], true) << c.name;
      EXPECT_FALSE(tool["status"].contains("config_reason")) << c.name;
    }
    EXPECT_EQ(value(tool["capture"]["frames"]), 3) << c.name;  // the rest is still measured
  }
}

// Root reads past mode bits; without those two powers it meets an
// unreadable place as any user does. Anyone else needs nothing dropped.
bool as_plain_user(void*) {
  if (::geteuid() != 0) return true;
  return ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
         ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0;
}

json check_as_plain_user(const CodexHome& h, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {testing::engine_bin(), "--json", "--lang", "en",
                                   "special-check"};
  argv.insert(argv.end(), args.begin(), args.end());
  // The prepared child inherits this process's environment.
  const testing::EnvGuard home("HOME", h.tree().path("home"));
  const testing::EnvGuard tmp("TMPDIR", h.tree().path("tmp"));
  const testing::EnvGuard data("XDG_DATA_HOME", h.tree().path("data"));
  const testing::EnvGuard codex_home("CODEX_HOME", std::nullopt);
  const auto r = testing::run_prepared_child(argv, as_plain_user, nullptr);
  EXPECT_EQ(r.exit_status, 0) << r.err;
  return json::parse(r.out, nullptr, false);
}

void set_ledger_times(const CodexHome& h, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(h.ledger().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The temporary folder made shared, as /tmp is: any account may create
// entries there, so what is found there counts only when it is plainly the
// user's own.
void share_temp(const CodexHome& h) {
  ASSERT_EQ(::chmod(h.tree().path("tmp").c_str(), 01777), 0);
}

// Places that cannot be read, or that another account could have made, are
// unknown with the real reason, never a measured zero and never "not found".
TEST(SpecialCheckCommand, UnreadableAndForeignPlacesAreUnknownWithTheReason) {
  const auto chmod_to = [](const std::string& path, mode_t mode) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  };
  struct Case {
    const char* name;
    std::function<void(const CodexHome&)> plant;
    std::vector<const char*> unknown;  // measures, or the configuration's reason
    const char* reason;
    bool needs_root = false;
  } cases[] = {
      {"unreadable recordings folder",
       [&](const CodexHome& h) { chmod_to(h.capture("screen_recording"), 0); },
       {"/capture/frames", "/capture/ocr_files", "/capture/cache_bytes"},
       "cannot be read"},
      {"unreadable capture folder",
       [&](const CodexHome& h) { chmod_to(h.capture(), 0); },
       {"/capture/frames", "/capture/cache_bytes", "/billed/calls"},
       "cannot be read"},
      {"unreadable memories folder",
       [&](const CodexHome& h) { chmod_to(h.codex("memories"), 0); },
       {"/billed/summaries"},
       "cannot be read"},
      {"unreadable year of session logs",
       [&](const CodexHome& h) {
         h.session_log({{600, 10}});
         chmod_to(h.codex("sessions/" + utc_stamp(now()).substr(0, 4)), 0);
       },
       {"/ledger/tokens_in_window"},
       "Permission denied"},
      {"unreadable configuration",
       [&](const CodexHome& h) { chmod_to(h.codex("config.toml"), 0); },
       {"/status/config_reason"},
       "cannot be read"},
      {"configuration that is not TOML",
       [](const CodexHome& h) { h.config("[features\nchronicle = true\n"); },
       {"/status/config_reason"},
       "not a valid TOML file"},
      {"ledger times in milliseconds",
       [](const CodexHome& h) {
         set_ledger_times(h, "UPDATE threads SET created_at = created_at * 1000");
       },
       {"/ledger/sessions_in_window", "/ledger/sessions_touched_in_window",
        "/ledger/attributed_rows_in_window"},
       "not whole seconds"},
      {"ledger times as text",
       [](const CodexHome& h) {
         set_ledger_times(h, "UPDATE threads SET updated_at = datetime(updated_at, 'unixepoch')");
       },
       {"/ledger/sessions_in_window", "/ledger/attributed_rows_in_window"},
       "not whole seconds"},
      {"capture folder writable by all in a shared folder",
       [&](const CodexHome& h) {
         share_temp(h);
         chmod_to(h.capture(), 0777);
       },
       {"/capture/frames", "/capture/cache_bytes", "/billed/calls"},
       "other accounts may write it"},
      {"capture folder a link in a shared folder",
       [](const CodexHome& h) {
         share_temp(h);
         std::filesystem::rename(h.capture(), h.tree().path("elsewhere"));
         std::filesystem::create_directory_symlink(h.tree().path("elsewhere"),
                                                   h.tree().path("tmp/chronicle"));
       },
       {"/capture/frames", "/capture/cache_bytes", "/billed/calls"},
       "symbolic link"},
      {"another account's capture folder in a shared folder",
       [](const CodexHome& h) {
         share_temp(h);
         for (const auto& e : std::filesystem::recursive_directory_iterator(h.capture())) {
           ASSERT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
         }
         ASSERT_EQ(::lchown(h.tree().path("tmp/chronicle").c_str(), 65534, 65534), 0);
       },
       {"/capture/frames", "/capture/ocr_files", "/capture/cache_bytes", "/billed/calls",
        "/billed/calls_attributed"},
       "belongs to another account",
       true},
  };
  for (const Case& c : cases) {
    if (c.needs_root && ::geteuid() != 0) continue;
    CodexHome h;
    fill(h, kLedger, {{600, "/x/chronicle"}});
    c.plant(h);
    const json r = check_as_plain_user(h, {"--since", utc_stamp(now() - 3600)});
    ASSERT_TRUE(r.is_object()) << c.name;
    const json& tool = r["tools"][0];
    for (const char* at : c.unknown) {
      const json& found = tool.at(json::json_pointer(at));
      const json& reason = found.is_string() ? found : found["reason"];
      if (!found.is_string()) EXPECT_EQ(found["state"], "unknown") << c.name << " " << at;
      ASSERT_TRUE(reason.is_string()) << c.name << " " << at << ": " << found.dump();
      EXPECT_NE(reason.get<std::string>().find(c.reason), std::string::npos)
          << c.name << " " << at << ": " << reason;
    }
    // What was not touched is still measured.
    if (std::string(c.unknown[0]).starts_with("/ledger"))
      EXPECT_EQ(value(tool["ledger"]["sessions_total"]), 4);
    if (!std::string(c.unknown[0]).starts_with("/ledger"))
      EXPECT_EQ(value(tool["ledger"]["sessions_in_window"]), 1);
  }
}

// Frames written after the window's end are not in it, and a window that has
// not begun is refused.
TEST(SpecialCheckCommand, FiguresAreBoundByBothEndsOfTheWindow) {
  CodexHome h;
  fill(h, kLedger, {{600, "/x/chronicle"}});
  h.frames(4, -7200, 20);  // dated two hours ahead
  const json r = h.check({"--since", utc_stamp(now() - 3600)});
  EXPECT_EQ(value(r["tools"][0]["capture"]["frames"]), 3);

  testing::ChildOptions options;
  options.env = h.env();
  const auto ahead = testing::run_child(
      {testing::engine_bin(), "--lang", "en", "special-check", "--since", utc_stamp(now() + 600)},
      "", options);
  EXPECT_EQ(ahead.exit_status, 2);
  EXPECT_EQ(ahead.out, "");
  EXPECT_NE(ahead.err.find("in the future"), std::string::npos) << ahead.err;
  EXPECT_EQ(std::count(ahead.err.begin(), ahead.err.end(), '\n'), 1) << ahead.err;
}

// The baseline is a snapshot of these folders: a session made in the very
// second of the reset but before it is not new, and a baseline saved for
// other folders is no measure of these.
TEST(SpecialCheckCommand, BaselineComparesSnapshotsOfTheSameFolders) {
  CodexHome h;
  fill(h, kLedger, {});
  h.threads({{"just-before", 0, 0, 5, "/home/u/proj"}});
  h.check({"--reset"});
  const json same = h.check({"--baseline"});
  const json& ledger = same["tools"][0]["ledger"];
  EXPECT_EQ(value(ledger["sessions_in_window"]), 0) << ledger.dump();
  EXPECT_EQ(value(ledger["sessions_touched_in_window"]), 0);
  EXPECT_EQ(value(ledger["tokens_in_window"]), 0);

  // The same data folder read with another temporary folder.
  h.tree().dir("tmp2/chronicle/screen_recording");
  std::vector<std::string> env = h.env();
  std::replace(env.begin(), env.end(), "TMPDIR=" + h.tree().path("tmp"),
               "TMPDIR=" + h.tree().path("tmp2"));
  testing::ChildOptions options;
  options.env = env;
  const auto moved = testing::run_child(
      {testing::engine_bin(), "--json", "--lang", "en", "special-check", "--baseline"}, "",
      options);
  ASSERT_EQ(moved.exit_status, 0) << moved.err;
  const json record = json::parse(moved.out);
  const json& tool = record["tools"][0];
  for (const char* at : {"/capture/ocr_files", "/capture/cache_bytes", "/ledger/sessions_in_window",
                         "/ledger/tokens_in_window", "/billed/summaries"}) {
    const json& m = tool.at(json::json_pointer(at));
    EXPECT_EQ(m["state"], "unknown") << at;
    EXPECT_NE(m.value("reason", "").find("other folders"), std::string::npos)
        << at << ": " << m.dump();
  }
}

// Without a baseline the record says so, and the note on "*" comes with the
// current totals it marks.
TEST(SpecialCheckCommand, AMissingBaselineIsSaidAndTheMarkedTotalsExplained) {
  CodexHome h;
  fill(h, kLedger, {{600, nullptr}});
  const json r = h.check({"--baseline"});
  const json& tool = r["tools"][0];
  EXPECT_FALSE(tool["capture"]["cache_is_delta"].get<bool>());
  const std::string notes = tool["notes"].dump();
  EXPECT_NE(notes.find("No baseline saved yet"), std::string::npos) << notes;
  EXPECT_NE(notes.find("*"), std::string::npos) << notes;
}

// Only the user's own process running the program counts: not one whose
// arguments merely name it, nor another account's.
TEST(SpecialCheckCommand, OnlyTheUsersOwnCaptureProgramCounts) {
  CodexHome h;
  h.tree().dir("home");
  std::vector<pid_t> others;
  const auto start = [&](bool other_user, const char* program, std::vector<const char*> argv) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (other_user && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
      argv.push_back(nullptr);
      ::execv(program, const_cast<char* const*>(argv.data()));
      ::_exit(127);
    }
    others.push_back(pid);
  };
  start(false, "/usr/bin/perl", {"perl", "-e", "sleep 30", "codex_chronicle_todo.md"});
  if (::geteuid() == 0) start(true, "/bin/sleep", {"codex_chronicle", "30"});
  std::this_thread::sleep_for(
      std::chrono::milliseconds(300));  // until exec has replaced the command lines
  const json decoys = h.last_hour();
  EXPECT_EQ(decoys["tools"][0]["status"]["process_running"], false);

  start(false, "/bin/sleep", {"codex_chronicle", "30"});
  json seen;
  for (int i = 0; i < 50 && seen.is_null(); ++i) {  // until exec has replaced the command line
    const json attempt = h.last_hour();
    if (attempt["tools"][0]["status"]["process_running"] == true) seen = attempt;
  }
  for (const pid_t pid : others) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  EXPECT_FALSE(seen.is_null()) << "the user's own capture process was never seen";
}

TEST(SpecialCheckCommand, TerminalPageAndBadArguments) {
  CodexHome h;
  fill(h, kLedger, {{600, "/x/chronicle"}});
  testing::ChildOptions options;
  options.env = h.env();
  const auto page = testing::run_child(
      {testing::engine_bin(), "--lang", "en", "special-check", "--since", utc_stamp(now() - 3600)},
      "", options);
  ASSERT_EQ(page.exit_status, 0) << page.err;
  for (const char* expected :
       {"ChatGPT quota drain — special check", "Screenshots taken", "4 *", "Background model calls",
        "Recorded tokens", "230",
        "Verdict: 1 attributable background calls · 1 matching ledger rows",
        "Activity summaries written this window", "This check only reads files."}) {
    EXPECT_NE(page.out.find(expected), std::string::npos) << expected << "\n" << page.out;
  }
  const auto ja = testing::run_child(
      {testing::engine_bin(), "--lang", "ja", "special-check", "--baseline"}, "", options);
  EXPECT_EQ(ja.out.find("Screenshots taken"), std::string::npos) << ja.out;

  for (const auto& args :
       {std::vector<std::string>{"special-check"},
        std::vector<std::string>{"special-check", "--since", "2024-05-01 08:00:00"},
        std::vector<std::string>{"special-check", "--since", "2024-02-30 08:00:00Z"},
        std::vector<std::string>{"special-check", "--baseline", "--reset"},
        std::vector<std::string>{"special-check", "--since", "2999-01-01 00:00:00Z"}}) {
    std::vector<std::string> argv = {testing::engine_bin(), "--lang", "en"};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto r = testing::run_child(argv, "", options);
    EXPECT_EQ(r.exit_status, 2) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace tessarine::engine
