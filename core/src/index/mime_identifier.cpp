/*
 * Maps a MIME type to an identifier. The type is cut at its first ";", trimmed of spaces and tabs
 * and ASCII lower-cased, then tested against the families of kFamilies in order. Each family's
 * list is split at spaces, and each entry is compared with at most one "*" wildcard. The first
 * family that lists the type gives its identifier. A type left over that contains "image" without
 * starting with "image/" becomes the disk image or plain data identifier; anything else is
 * returned in its normalized form.
 */
#include "mime_identifier.h"

#include <array>

#include "../platform/ascii_lower.h"

namespace tessarine::index {
namespace {

// The identifiers returned in place of MIME types; kData is reached only through the image
// fallback at the end of identifier_for_mime.
constexpr std::string_view kZipArchive = "public.zip-archive";
constexpr std::string_view kArchive = "public.archive";
constexpr std::string_view kDiskImage = "public.disk-image";
constexpr std::string_view kBundle = "public.application-bundle";
constexpr std::string_view kComposite = "public.composite-content";
constexpr std::string_view kSourceCode = "public.source-code";
constexpr std::string_view kData = "public.data";

// One identifier and the entries that map to it; a family lists a type when any one of its entries
// matches.
struct Family {
  std::string_view identifier;
  std::string_view types;  // MIME types separated by single spaces, "*" for any text
};

// Checked in this order; the first family that lists the type wins. Bundles
// and documents come before the disk images because some of their names
// mention images (application/x-iso9660-appimage, opendocument.image).
constexpr std::array kFamilies = {
    Family{kZipArchive, "application/zip application/x-zip application/x-zip-compressed"},
    Family{kBundle,
           "application/vnd.debian.binary-package application/x-deb application/x-debian-package "
           "application/x-rpm application/x-redhat-package-manager application/x-source-rpm "
           "application/vnd.flatpak application/vnd.flatpak.ref application/vnd.flatpak.repo "
           "application/vnd.snap application/x-snap application/vnd.appimage "
           "application/x-iso9660-appimage application/x-appimage"},
    Family{kComposite,
           "application/msword application/vnd.ms-word* application/vnd.ms-excel* "
           "application/vnd.ms-powerpoint* application/vnd.ms-office "
           "application/vnd.openxmlformats-officedocument.* application/vnd.oasis.opendocument.* "
           "application/vnd.sun.xml.* application/vnd.stardivision.* application/rtf "
           "application/vnd.apple.pages application/vnd.apple.keynote "
           "application/vnd.apple.numbers application/x-iwork-* application/vnd.visio "
           "application/vnd.ms-visio* application/vnd.ms-publisher application/x-mspublisher "
           "application/x-abiword application/vnd.wordperfect application/epub+zip"},
    Family{kDiskImage,
           "application/x-iso9660-image application/x-cd-image application/x-raw-disk-image* "
           "application/x-raw-floppy-disk-image application/x-qemu-disk application/x-vmdk-disk "
           "application/x-vdi-disk application/x-vhd-disk application/x-vhdx-disk "
           "application/x-virtualbox-* application/x-apple-diskimage application/x-squashfs "
           "application/vnd.efi.img application/vnd.efi.iso"},
    Family{kArchive,
           "application/x-7z-compressed application/x-rar application/x-rar-compressed "
           "application/vnd.rar application/x-tar application/x-gtar application/gzip "
           "application/x-gzip application/x-bzip application/x-bzip2 application/x-bzip3 "
           "application/x-xz application/x-lzma application/x-lzip application/x-lz4 "
           "application/x-lzop application/zstd application/x-zstd application/x-compress "
           "application/x-tarz application/x-*-compressed-tar application/x-compressed-tar "
           "application/x-cpio application/x-archive application/x-arj application/x-lha "
           "application/x-lzh-compressed application/x-ace application/x-ace-compressed "
           "application/x-cab application/vnd.ms-cab-compressed application/x-stuffit "
           "application/x-stuffitx application/x-xar application/x-brotli application/x-zoo"},
    Family{kSourceCode,
           "text/x-c text/x-*src text/x-*hdr text/x-c++ text/x-opencl-src "
           "text/x-csharp text/x-java text/x-java-source "
           "text/x-kotlin text/x-scala text/x-groovy text/x-go text/x-rust text/rust "
           "text/x-python text/x-python3 text/x-script.* application/x-python "
           "text/x-ruby application/x-ruby text/x-perl application/x-perl text/x-php "
           "application/x-php text/x-shellscript application/x-shellscript text/x-sh "
           "text/javascript application/javascript application/x-javascript text/x-typescript "
           "application/typescript text/x-swift text/x-haskell text/x-lua text/x-tcl "
           "text/x-fortran text/x-pascal text/x-asm text/x-makefile text/x-cmake text/x-meson "
           "text/x-sql application/sql text/x-erlang text/x-elixir text/x-ocaml text/x-dart "
           "text/x-zig text/x-nim text/x-d text/x-crystal text/x-common-lisp text/x-emacs-lisp "
           "text/x-scheme text/x-cobol text/x-eiffel text/tcl text/vbscript text/x-qml "
           "text/x-gradle text/x-scons text/x-literate-haskell text/x-vala text/x-genie "
           "text/x-vhdl text/x-verilog "
           "text/x-matlab text/x-r text/x-julia text/css text/x-scss text/x-sass text/html "
           "application/xhtml+xml application/json application/x-yaml application/yaml "
           "text/x-yaml application/toml text/x-toml application/x-ipynb+json"},
};

// An entry matches itself, or with one "*" any text in its place
// ("application/x-*-compressed-tar").
bool matches(std::string_view entry, std::string_view mime) {
  // Only the first "*" is a wildcard: any later "*" in the entry lands in the tail and is compared
  // as a literal character.
  const std::size_t star = entry.find('*');
  if (star == std::string_view::npos) return entry == mime;
  const std::string_view head = entry.substr(0, star);
  const std::string_view tail = entry.substr(star + 1);
  // The size check keeps head and tail from overlapping: "application/x-*-compressed-tar" against
  // "application/x-compressed-tar" has head 14 and tail 15 characters, 29 in all, but the type has
  // only 28, so it fails even though it starts with the head and ends with the tail.
  return mime.size() >= head.size() + tail.size() && mime.starts_with(head) && mime.ends_with(tail);
}

// Walks the list one entry at a time. For the last entry find returns npos and substr(0, npos)
// takes the rest, so that entry is still tested before the loop stops. An empty list matches
// nothing.
bool listed(std::string_view list, std::string_view mime) {
  while (!list.empty()) {
    const std::size_t space = list.find(' ');
    if (matches(list.substr(0, space), mime)) return true;
    if (space == std::string_view::npos) break;
    list.remove_prefix(space + 1);
  }
  return false;
}

// Example: " Text/HTML ; charset=utf-8" is cut to " Text/HTML ", trimmed to "Text/HTML" and
// lowered to "text/html".
std::string normalized(std::string_view mime) {
  mime = mime.substr(0, mime.find(';'));
  while (!mime.empty() && (mime.back() == ' ' || mime.back() == '\t')) mime.remove_suffix(1);
  while (!mime.empty() && (mime.front() == ' ' || mime.front() == '\t')) mime.remove_prefix(1);
  return ascii_lower(mime);
}

}  // namespace

std::string identifier_for_mime(std::string_view raw) {
  std::string mime = normalized(raw);
  for (const Family& family : kFamilies) {
    if (listed(family.types, mime)) return std::string(family.identifier);
  }
  // Whatever else names an image without being a picture is either an image
  // of a disk, a CD or a floppy (application/x-thomson-sap-image), or a
  // program's own store (application/x-java-image): the classifier must read
  // neither as a picture.
  if (!mime.starts_with("image/") && mime.find("image") != std::string::npos) {
    // The medium words are plain substrings: "application/x-thomson-sap-image" holds "sap-" and
    // becomes the disk image identifier, while "application/x-java-image" holds none of the five
    // and falls to kData.
    for (std::string_view medium : {"disk", "cd-", "floppy", "iso", "sap-"}) {
      if (mime.find(medium) != std::string::npos) return std::string(kDiskImage);
    }
    return std::string(kData);
  }
  // Types no family lists come back normalized, so "Image/PNG; q=1" is returned as "image/png".
  return mime;
}

}  // namespace tessarine::index
