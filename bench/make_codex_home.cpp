// Builds a Codex home for the special check's benchmark: a usage ledger of
// THREADS threads, a capture folder of FILES files with a call log, and
// ROLLOUTS session logs of TURNS responses each.
//
//   make_codex_home OUT [THREADS] [FILES] [ROLLOUTS] [TURNS]
//
// OUT/home/.codex holds config.toml, state_5.sqlite, memories/,
// memories_1.sqlite (one activity summary per 100 threads) and
// sessions/YYYY/MM/DD/rollout-*.jsonl (each response a user message, an
// answer and a token_count line, 30 s apart, the file last written at its
// last response); OUT/tmp/chronicle holds screen_recording/ (frames, OCR
// sidecars, capture files in equal parts) and model_calls.jsonl (one line
// per 10 files). Times are spread over the last two days, so an hour's
// window holds a part.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool make_ledger(const std::string& path, long threads, long now) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db,
               "CREATE TABLE threads (id TEXT PRIMARY KEY, created_at INTEGER, updated_at INTEGER, cwd TEXT, "
               "tokens_used INTEGER, archived INTEGER); BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO threads VALUES (?1, ?2, ?3, ?4, ?5, 0)", -1, &insert, nullptr);
  for (long i = 0; i < threads; ++i) {
    const std::string id = "019a" + std::to_string(1000000 + i) + "-thread";
    const long created = now - 172800 + (i * 172800) / threads;
    const std::string cwd = i % 7 == 0 ? "/home/u/.codex/chronicle/work" : "/home/u/src/project" + std::to_string(i % 50);
    sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, created);
    sqlite3_bind_int64(insert, 3, created + (i % 3600));
    sqlite3_bind_text(insert, 4, cwd.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 5, 1000 + i % 90000);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

bool make_memories(const std::string& path, long summaries, long now) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db,
               "CREATE TABLE stage1_outputs (thread_id TEXT PRIMARY KEY, source_updated_at INTEGER NOT NULL, "
               "raw_memory TEXT NOT NULL, rollout_summary TEXT NOT NULL, rollout_slug TEXT, generated_at INTEGER NOT "
               "NULL, usage_count INTEGER, last_usage INTEGER, selected_for_phase2 INTEGER NOT NULL DEFAULT 0, "
               "selected_for_phase2_source_updated_at INTEGER); BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO stage1_outputs (thread_id, source_updated_at, raw_memory, rollout_summary, "
                     "generated_at) VALUES (?1, ?2, 'raw memory', 'summary', ?2)", -1, &insert, nullptr);
  for (long i = 0; i < summaries; ++i) {
    const std::string id = "019a" + std::to_string(1000000 + i) + "-thread";
    sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, now - 172800 + (i * 172800) / summaries);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

std::string iso_utc(long t) {
  const std::time_t tt = t;
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.123Z", &tm);
  return text;
}

// One response: the user's message, the answer and the token count, about
// the sizes the app writes.
void write_turn(std::ofstream& out, long t, long turn, long running) {
  const std::string at = iso_utc(t);
  out << "{\"timestamp\":\"" << at << "\",\"type\":\"response_item\",\"payload\":{\"type\":\"message\","
      << "\"role\":\"user\",\"content\":[{\"type\":\"input_text\",\"text\":\"" << std::string(240, 'u')
      << "\"}]}}\n";
  out << "{\"timestamp\":\"" << at << "\",\"type\":\"response_item\",\"payload\":{\"type\":\"message\","
      << "\"role\":\"assistant\",\"content\":[{\"type\":\"output_text\",\"text\":\"" << std::string(480, 'a')
      << "\"}]}}\n";
  const long tokens = 1000 + turn % 500;
  out << "{\"timestamp\":\"" << at << "\",\"type\":\"event_msg\",\"payload\":{\"type\":\"token_count\",\"info\":{"
      << "\"total_token_usage\":{\"input_tokens\":" << running + tokens - 100 << ",\"cached_input_tokens\":0,"
      << "\"output_tokens\":100,\"reasoning_output_tokens\":0,\"total_tokens\":" << running + tokens << "},"
      << "\"last_token_usage\":{\"input_tokens\":" << tokens - 100 << ",\"cached_input_tokens\":0,"
      << "\"output_tokens\":100,\"reasoning_output_tokens\":0,\"total_tokens\":" << tokens << "},"
      << "\"model_context_window\":258400},\"rate_limits\":{\"limit_id\":\"codex\",\"primary\":null}}}\n";
}

// ROLLOUTS logs, begun at times spread like the threads', named and filed
// by their local start time as the app does.
void make_rollouts(const fs::path& sessions, long rollouts, long turns, long now) {
  for (long i = 0; i < rollouts; ++i) {
    // Begun so that the last response is no later than now.
    const long start = now - 172800 + (i * (172800 - turns * 30)) / rollouts;
    const std::time_t tt = start;
    std::tm tm{};
    localtime_r(&tt, &tm);
    char day[16], stamp[32];
    std::strftime(day, sizeof day, "%Y/%m/%d", &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &tm);
    const fs::path dir = sessions / day;
    fs::create_directories(dir);
    const fs::path p = dir / ("rollout-" + std::string(stamp) + "-019a" + std::to_string(1000000 + i) + ".jsonl");
    std::ofstream out(p);
    out << "{\"timestamp\":\"" << iso_utc(start) << "\",\"type\":\"session_meta\",\"payload\":{\"id\":\"019a"
        << 1000000 + i << "\",\"cwd\":\"/home/u/src/project\",\"cli_version\":\"0.172.0\"}}\n";
    long running = 0;
    long last = start;
    for (long turn = 0; turn < turns; ++turn) {
      last = start + turn * 30;
      write_turn(out, last, turn, running);
      running += 1000 + turn % 500;
    }
    out.close();
    const timespec times[2] = {{last, 0}, {last, 0}};
    utimensat(AT_FDCWD, p.c_str(), times, 0);
  }
}

void make_captures(const fs::path& dir, long files, long now) {
  fs::create_directories(dir / "screen_recording");
  std::ofstream calls(dir / "model_calls.jsonl");
  for (long i = 0; i < files; ++i) {
    const char* kinds[] = {"frame-%ld-0000Z.jpg", "seg%ld-display-1-latest.ocr.jsonl", "seg%ld-display-1.capture.json"};
    char name[96];
    std::snprintf(name, sizeof name, kinds[i % 3], i);
    const fs::path p = dir / "screen_recording" / name;
    std::ofstream(p) << std::string(static_cast<std::size_t>(200 + i % 3000), 'x');
    const long t = now - 172800 + (i * 172800) / files;
    const timespec times[2] = {{t, 0}, {t, 0}};
    utimensat(AT_FDCWD, p.c_str(), times, 0);
    if (i % 10 == 0) {
      calls << "{\"ts\":" << t << ",\"cwd\":\"" << (i % 20 == 0 ? "/home/u/.codex/chronicle/work" : "/home/u")
            << "\"}\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_codex_home OUT [THREADS] [FILES] [ROLLOUTS] [TURNS]\n");
    return 2;
  }
  const fs::path out = argv[1];
  const long threads = argc > 2 ? std::atol(argv[2]) : 100000;
  const long files = argc > 3 ? std::atol(argv[3]) : 100000;
  const long rollouts = argc > 4 ? std::atol(argv[4]) : 1000;
  const long turns = argc > 5 ? std::atol(argv[5]) : 100;
  const long now = static_cast<long>(std::time(nullptr));
  const fs::path codex = out / "home/.codex";
  fs::create_directories(codex / "memories");
  std::ofstream(codex / "config.toml") << "[features]\nchronicle = true\nmemories = true\n";
  for (int i = 0; i < 200; ++i) std::ofstream(codex / "memories" / ("m" + std::to_string(i) + ".md")) << "summary\n";
  if (!make_ledger((codex / "state_5.sqlite").string(), threads, now)) {
    std::fprintf(stderr, "make_codex_home: cannot write the ledger\n");
    return 1;
  }
  if (!make_memories((codex / "memories_1.sqlite").string(), threads / 100, now)) {
    std::fprintf(stderr, "make_codex_home: cannot write the memories ledger\n");
    return 1;
  }
  make_rollouts(codex / "sessions", rollouts, turns, now);
  make_captures(out / "tmp/chronicle", files, now);
  return 0;
}
