/*
 * Checks classify_type against a table of paths, each with an optional content type and the
 * category key it must return. The rows show that the last extension of the file name decides
 * first, whatever its letter case. The content type decides only when the extension is missing,
 * empty or unlisted, and its rules are case-sensitive. The rows also cover the first and last word
 * of each extension list, plus near misses that must fall through to type.other.
 */
#include "tessarine/classify_type.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace tessarine {
namespace {

TEST(ClassifyType, ExtensionFirstThenContentType) {
  using Type = std::optional<std::string_view>;
  // Each row holds a path, the content type a caller may or may not know, and the expected key;
  // std::nullopt means only the file name can decide.
  struct Case {
    std::string_view path;
    Type content_type;
    std::string_view key;
  } cases[] = {
      {"/u/Photo.JPG", std::nullopt, "type.image"},
      {"/u/archive.tar.gz", std::nullopt, "type.archive"},    // only the last extension
      {"/u/movie.json", "public.mpeg-4-video", "type.code"},  // the extension wins
      {"/u/model.GGUF", std::nullopt, "type.data"},
      {"/u/.profile", std::nullopt, "type.other"},  // extension "profile"
      {"/u/.json", std::nullopt, "type.code"},      // a leading dot counts
      {"/u/README", std::nullopt, "type.other"},
      {"/u/folder", "public.folder", "type.other"},
      {"/u/name.", "public.zip-archive", "type.archive"},  // empty extension falls back
      {"/u/thing.xyz", "public.zip-archive", "type.archive"},
      {"/u/thing.xyz", "com.apple.application-bundle", "type.app"},
      {"/u/disk.raw2", "com.apple.disk-image-udif", "type.disk_image"},  // not type.image
      {"/u/disk.qcow2", "public.disk-image", "type.disk_image"},
      {"/u/x", "video/mp4", "type.video"},
      {"/u/x", "com.apple.quicktime-movie", "type.video"},
      {"/u/x", "image/png", "type.image"},
      {"/u/x", "audio/flac", "type.audio"},
      {"/u/x", "public.archive", "type.archive"},
      {"/u/x", "public.application-bundle", "type.app"},
      {"/u/x", "application/x-sharedlib", "type.other"},  // application without bundle
      {"/u/x", "text/plain", "type.document"},
      {"/u/x", "application/pdf", "type.document"},
      {"/u/x", "public.composite-content", "type.document"},
      {"/u/x", "public.source-code", "type.code"},
      {"/u/x", "Video/MP4", "type.other"},              // rules are case-sensitive
      {"/u/dir.mp4/file", std::nullopt, "type.other"},  // only the file name counts
      {"no-slash.mp3", std::nullopt, "type.audio"},
      // first and last words of the extension lists
      {"/u/a.mp4", std::nullopt, "type.video"},
      {"/u/a.braw", std::nullopt, "type.video"},
      {"/u/a.c", std::nullopt, "type.code"},
      {"/u/a.swift", std::nullopt, "type.code"},
      {"/u/a.safetensors", std::nullopt, "type.data"},
      {"/u/a.sparsebundle", std::nullopt, "type.disk_image"},
      {"/u/a.numbers", std::nullopt, "type.document"},
      {"/u/a.sqlite3", std::nullopt, "type.data"},
      {"/u/a.mp", std::nullopt, "type.other"},  // a prefix of a listed word
      {"/u/a.mp4 mov", std::nullopt, "type.other"},
  };
  for (const Case& c : cases) {
    // The streamed path and content type name the failing row, and EXPECT_EQ lets the loop go on,
    // so one run reports every mismatch.
    EXPECT_EQ(classify_type(c.path, c.content_type), c.key)
        << c.path << " " << c.content_type.value_or("(none)");
  }
}

}  // namespace
}  // namespace tessarine
