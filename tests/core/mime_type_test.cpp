// MIME types as the file index learns them: the glob table that names a type
// from a file name, and the identifiers the type classifier reads.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "../../core/src/index/mime_identifier.h"
#include "../../core/src/platform/linux/mime_globs.h"
#include "tessarine/classify_type.h"

namespace tessarine {
namespace {

using index::identifier_for_mime;
using platform::MimeGlobs;

// Each row: a MIME type, the identifier stored for it, and the bucket the
// classifier puts a file with an unknown extension and that identifier in.
TEST(FileIndexMimeIdentifier, MapsFamiliesSoTheClassifierReadsThemRight) {
  struct Row {
    const char* mime;
    const char* identifier;
    const char* type;
  };
  const Row rows[] = {
      {"application/zip", "public.zip-archive", "type.archive"},
      {"application/x-7z-compressed", "public.archive", "type.archive"},
      {"application/x-xz-compressed-tar", "public.archive", "type.archive"},
      {"application/zstd", "public.archive", "type.archive"},
      {"application/x-java-archive", "application/x-java-archive", "type.archive"},
      // Disk images, several of whose MIME names say "image".
      {"application/x-iso9660-image", "public.disk-image", "type.disk_image"},
      {"application/x-cd-image", "public.disk-image", "type.disk_image"},
      {"application/x-raw-disk-image", "public.disk-image", "type.disk_image"},
      {"application/x-raw-disk-image-xz-compressed", "public.disk-image", "type.disk_image"},
      {"application/x-qemu-disk", "public.disk-image", "type.disk_image"},
      {"application/x-vmdk-disk", "public.disk-image", "type.disk_image"},
      {"application/x-virtualbox-vdi", "public.disk-image", "type.disk_image"},
      {"application/x-virtualbox-vhdx", "public.disk-image", "type.disk_image"},
      {"application/x-apple-diskimage", "public.disk-image", "type.disk_image"},
      {"application/x-thomson-sap-image", "public.disk-image", "type.disk_image"},
      {"application/x-java-image", "public.data", "type.other"},
      // Packages: an AppImage's MIME name says "image" too.
      {"application/vnd.debian.binary-package", "public.application-bundle", "type.app"},
      {"application/x-rpm", "public.application-bundle", "type.app"},
      {"application/vnd.flatpak", "public.application-bundle", "type.app"},
      {"application/vnd.snap", "public.application-bundle", "type.app"},
      {"application/vnd.appimage", "public.application-bundle", "type.app"},
      {"application/x-iso9660-appimage", "public.application-bundle", "type.app"},
      // Office documents, one of which calls itself an image.
      {"application/msword", "public.composite-content", "type.document"},
      {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
       "public.composite-content", "type.document"},
      {"application/vnd.oasis.opendocument.image", "public.composite-content", "type.document"},
      {"application/vnd.ms-excel.sheet.macroenabled.12", "public.composite-content",
       "type.document"},
      // Source code must not read as a text document.
      {"text/x-c", "public.source-code", "type.code"},
      {"text/x-c++src", "public.source-code", "type.code"},
      {"text/x-python", "public.source-code", "type.code"},
      {"text/x-script.python", "public.source-code", "type.code"},
      {"application/x-shellscript", "public.source-code", "type.code"},
      {"text/html", "public.source-code", "type.code"},
      // What already reads right stays itself.
      {"video/mp4", "video/mp4", "type.video"},
      {"image/png", "image/png", "type.image"},
      {"image/x-canon-cr3", "image/x-canon-cr3", "type.image"},
      {"audio/flac", "audio/flac", "type.audio"},
      {"application/pdf", "application/pdf", "type.document"},
      {"text/plain", "text/plain", "type.document"},
      {"application/x-sharedlib", "application/x-sharedlib", "type.other"},
      // Parameters and case do not change the family.
      {"Application/ZIP; charset=binary", "public.zip-archive", "type.archive"},
      {"TEXT/X-C; charset=us-ascii", "public.source-code", "type.code"},
  };
  for (const Row& row : rows) {
    const std::string identifier = identifier_for_mime(row.mime);
    EXPECT_EQ(identifier, row.identifier) << row.mime;
    EXPECT_EQ(classify_type("/home/u/file.unknownext", identifier), row.type) << row.mime;
  }
}

// Over every type the system's MIME database knows by name: an identifier
// says "image" only for a picture or a disk image, and only pictures end up
// in the image bucket.
TEST(FileIndexMimeIdentifier, OnlyPicturesClassifyAsImages) {
  std::ifstream globs("/usr/share/mime/globs2");
  if (!globs) GTEST_SKIP() << "shared-mime-info is not installed";
  std::set<std::string> types;
  for (std::string line; std::getline(globs, line);) {
    const std::size_t first = line.find(':');
    if (line.empty() || line[0] == '#' || first == std::string::npos) continue;
    types.insert(line.substr(first + 1, line.find(':', first + 1) - first - 1));
  }
  ASSERT_GT(types.size(), 100u);
  for (const std::string& mime : types) {
    const std::string identifier = identifier_for_mime(mime);
    const bool picture = mime.starts_with("image/");
    const bool says_image = identifier.find("image") != std::string::npos;
    const bool disk_image = identifier.find("disk-image") != std::string::npos;
    EXPECT_TRUE(!says_image || picture || disk_image) << mime << " -> " << identifier;
    EXPECT_EQ(classify_type("x.unknownext", identifier) == "type.image", picture) << mime;
  }
}

TEST(FileIndexMimeGlobs, HighestWeightThenLongestGlobWins) {
  const MimeGlobs globs = MimeGlobs::parse(
      "# comment line\n"
      "50:application/x-compressed-tar:*.tar.gz\n"
      "50:application/gzip:*.gz\n"
      "80:application/x-cd-image:*.iso\n"
      "50:application/x-sega-cd-rom:*.iso\n"
      "50:text/x-c++src:*.C:cs\n"
      "50:text/x-csrc:*.c:cs\n"
      "50:text/x-makefile:makefile\n"
      "50:text/x-readme:readme*\n"
      "60:application/x-sharedlib:*.so.[0-9]*\n"
      "50:text/x-vhdl:*.vhd\n"
      "50:application/x-vhd-disk:*.vhd\n"
      "not a line\n"
      "x:bad/weight:*.bad\n"
      "50:__NOGLOBS__:*.none\n");
  struct Case {
    const char* name;
    std::set<std::string> expected;
  };
  const Case cases[] = {
      {"site.tar.gz", {"application/x-compressed-tar"}},  // longer glob beats *.gz
      {"notes.gz", {"application/gzip"}},
      {"SITE.TAR.GZ", {"application/x-compressed-tar"}},  // any case...
      {"disc.ISO", {"application/x-cd-image"}},           // heavier beats the same glob
      {"prog.C", {"text/x-c++src"}},                      // ...unless case-sensitive
      {"prog.c", {"text/x-csrc"}},
      {"Makefile", {"text/x-makefile"}},
      {"README.first", {"text/x-readme"}},
      {"libfoo.so.6", {"application/x-sharedlib"}},
      {"chip.vhd", {"text/x-vhdl", "application/x-vhd-disk"}},  // a tie: both come back
      {"x.bad", {}},
      {"x.none", {}},
      {"plain", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const auto got = globs.match(c.name);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), c.expected) << c.name;
  }
}

TEST(FileIndexMimeGlobs, SystemTableIsReadOnceAndKnowsCommonNames) {
  const MimeGlobs& table = platform::system_mime_globs();
  EXPECT_EQ(&table, &platform::system_mime_globs());
  if (table.empty()) GTEST_SKIP() << "shared-mime-info is not installed";
  EXPECT_EQ(table.match("disk.qcow2"), std::vector<std::string>{"application/x-qemu-disk"});
  EXPECT_EQ(table.match("ubuntu.iso"), std::vector<std::string>{"application/x-cd-image"});
}

}  // namespace
}  // namespace tessarine
