// Builds a Codex home for the special check's benchmark: a usage ledger of
// THREADS threads and a capture folder of FILES files, with a call log.
//
//   make_codex_home OUT [THREADS] [FILES]
//
// OUT/home/.codex holds config.toml, state_5.sqlite and memories/;
// OUT/tmp/chronicle holds screen_recording/ (frames, OCR sidecars, capture
// files in equal parts) and model_calls.jsonl (one line per 10 files).
// Times are spread over the last two days, so an hour's window holds a part.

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
    std::fprintf(stderr, "usage: make_codex_home OUT [THREADS] [FILES]\n");
    return 2;
  }
  const fs::path out = argv[1];
  const long threads = argc > 2 ? std::atol(argv[2]) : 100000;
  const long files = argc > 3 ? std::atol(argv[3]) : 100000;
  const long now = static_cast<long>(std::time(nullptr));
  const fs::path codex = out / "home/.codex";
  fs::create_directories(codex / "memories");
  std::ofstream(codex / "config.toml") << "[features]\nchronicle = true\nmemories = true\n";
  for (int i = 0; i < 200; ++i) std::ofstream(codex / "memories" / ("m" + std::to_string(i) + ".md")) << "summary\n";
  if (!make_ledger((codex / "state_5.sqlite").string(), threads, now)) {
    std::fprintf(stderr, "make_codex_home: cannot write the ledger\n");
    return 1;
  }
  make_captures(out / "tmp/chronicle", files, now);
  return 0;
}
