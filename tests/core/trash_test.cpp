// The Linux trash layer: entry names and .trashinfo texts, which trash an item
// goes to and when a top-directory trash may be trusted, the refusals, and
// what is left behind when a step of the move fails.
#include "../../core/src/platform/linux/trash.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../../core/src/platform/linux/folder_handle.h"
#include "../../core/src/platform/linux/trash_dirs.h"
#include "../../core/src/platform/linux/trash_info.h"
#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/file_text.h"
#include "support/mount_namespace.h"
#include "support/temp_tree.h"
#include "tessarine/utf8.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;
using platform::TrashOs;
using testing::TempTree;

using testing::EnvGuard;
using testing::read_file;
using testing::write_file;

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// ---------------------------------------------------------------------------
// Entry names and .trashinfo texts

TEST(TrashEntryName, CountsBeforeTheExtensionAndFitsTheNameLimit) {
  struct Case {
    std::string name;
    std::uint32_t attempt;
    std::string expected;
  } cases[] = {
      {"report.pdf", 1, "report.pdf"},
      {"report.pdf", 2, "report.2.pdf"},
      {"archive.tar.gz", 3, "archive.tar.3.gz"},
      {"README", 2, "README.2"},
      {".bashrc", 2, ".bashrc.2"},  // a leading dot is no extension
      {"a.", 2, "a.2."},
      // A name that already fills the limit loses the end of its stem.
      {std::string(245, 'x'), 1, std::string(245, 'x')},
      {std::string(241, 'x') + ".txt", 10, std::string(238, 'x') + ".10.txt"},
      // An absurdly long "extension" is part of the stem.
      {"a." + std::string(240, 'e'), 2, ("a." + std::string(240, 'e')).substr(0, 243) + ".2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::trash_entry_name(c.name, c.attempt), c.expected)
        << c.name << " #" << c.attempt;
  }
}

TEST(TrashEntryName, NeverCutsAUtf8Sequence) {
  std::string name;
  while (name.size() < 240) name += "報";  // three bytes each
  name += ".txt";
  for (std::uint32_t attempt : {1u, 2u, 10u, 100u, 12345u}) {
    const std::string entry = platform::trash_entry_name(name, attempt);
    EXPECT_LE(entry.size() + std::string(".trashinfo").size(), 255u) << attempt;
    EXPECT_TRUE(is_valid_utf8(entry)) << attempt << ": " << entry;
    EXPECT_TRUE(entry.ends_with(".txt")) << entry;
  }
}

TEST(TrashInfo, PercentEncodesEveryByteButTheSafeOnes) {
  EXPECT_EQ(platform::percent_encode_path("/Az09-._~/a b/100%/報\n\xff#?&+=:;'\""),
            "/Az09-._~/a%20b/100%25/%E5%A0%B1%0A%FF%23%3F%26%2B%3D%3A%3B%27%22");
}

TEST(TrashInfo, DeletionDateIsLocalTime) {
  // 1700000000 is 2023-11-14 22:13:20 UTC; in Japan (UTC+9, no DST) it is
  // already the next morning.
  {
    EnvGuard tz("TZ", "JST-9");
    ::tzset();
    EXPECT_EQ(platform::trash_info_text("/home/u/a b.txt", 1700000000),
              "[Trash Info]\nPath=/home/u/a%20b.txt\nDeletionDate=2023-11-15T07:13:20\n");
  }
  ::tzset();
}

// ---------------------------------------------------------------------------
// Top-directory trashes: which one is used and when one is refused

class TrashTopDirectory : public ::testing::Test {
 protected:
  TempTree tree_;
  const std::string top_ = tree_.path("top");
  const std::string uid_ = std::to_string(::geteuid());

  void SetUp() override { tree_.dir("top"); }
};

TEST_F(TrashTopDirectory, PrivateTrashIsCreatedForUsAlone) {
  EXPECT_FALSE(platform::open_shared_top_trash(top_, platform::system_trash_os()));
  auto trash = platform::open_private_top_trash(top_, platform::system_trash_os());
  ASSERT_TRUE(trash) << trash.error();
  const std::string dir = top_ + "/.Trash-" + uid_;
  EXPECT_EQ(trash->path, dir);
  EXPECT_EQ(trash->top, top_);
  for (const std::string& p : {dir, dir + "/files", dir + "/info"}) {
    EXPECT_EQ(mode_of(p), 0700u) << p;
  }
}

TEST_F(TrashTopDirectory, SharedStickyTrashHoldsAFolderPerUser) {
  tree_.dir("top/.Trash");
  ::chmod((top_ + "/.Trash").c_str(), 01777);
  auto trash = platform::open_shared_top_trash(top_, platform::system_trash_os());
  ASSERT_TRUE(trash) << trash.error();
  EXPECT_EQ(trash->path, top_ + "/.Trash/" + uid_);
  EXPECT_EQ(mode_of(trash->path), 0700u);
  EXPECT_TRUE(fs::is_directory(trash->path + "/info"));
}

TEST_F(TrashTopDirectory, UntrustworthyFoldersAreRefused) {
  tree_.dir("elsewhere");
  ::chmod(tree_.path("elsewhere").c_str(), 01777);
  struct Case {
    const char* what;
    void (*plant)(const std::string& top, const std::string& uid, const std::string& elsewhere);
    bool shared;  // which of the two trashes is tried
  } cases[] = {
      {".Trash without the sticky bit",
       [](const std::string& top, const std::string&, const std::string&) {
         fs::create_directory(top + "/.Trash");
         ::chmod((top + "/.Trash").c_str(), 0777);
       },
       true},
      {".Trash a link to a sticky folder",
       [](const std::string& top, const std::string&, const std::string& elsewhere) {
         fs::create_directory_symlink(elsewhere, top + "/.Trash");
       },
       true},
      {".Trash/UID open to everyone",
       [](const std::string& top, const std::string& uid, const std::string&) {
         fs::create_directories(top + "/.Trash/" + uid);
         ::chmod((top + "/.Trash").c_str(), 01777);
         ::chmod((top + "/.Trash/" + uid).c_str(), 0777);
       },
       true},
      {".Trash-UID open to its group",
       [](const std::string& top, const std::string& uid, const std::string&) {
         fs::create_directory(top + "/.Trash-" + uid);
         ::chmod((top + "/.Trash-" + uid).c_str(), 0770);
       },
       false},
      {".Trash-UID a link to a folder of ours",
       [](const std::string& top, const std::string& uid, const std::string& elsewhere) {
         fs::create_directory_symlink(elsewhere, top + "/.Trash-" + uid);
       },
       false},
      {".Trash-UID a plain file",
       [](const std::string& top, const std::string& uid, const std::string&) {
         write_file(top + "/.Trash-" + uid, "");
       },
       false},
  };
  for (const Case& c : cases) {
    fs::remove_all(top_);
    fs::create_directory(top_);
    c.plant(top_, uid_, tree_.path("elsewhere"));
    const auto trash = c.shared
                           ? platform::open_shared_top_trash(top_, platform::system_trash_os())
                           : platform::open_private_top_trash(top_, platform::system_trash_os());
    EXPECT_FALSE(trash) << c.what;
  }
  EXPECT_TRUE(names_in(tree_.path("elsewhere")).empty()) << "something was made through a link";
}

TEST_F(TrashTopDirectory, AFolderOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  tree_.dir("top/.Trash-0");
  ::chmod((top_ + "/.Trash-0").c_str(), 0700);
  ASSERT_EQ(::chown((top_ + "/.Trash-0").c_str(), 65534, 65534), 0);
  EXPECT_FALSE(platform::open_private_top_trash(top_, platform::system_trash_os()));
}

// ---------------------------------------------------------------------------
// Moves into the home trash

// A home folder of the test's own, so the home trash is inside the tree.
class TrashMove : public ::testing::Test {
 protected:
  TempTree tree_;
  EnvGuard home_{"HOME", tree_.path("home")};
  EnvGuard xdg_{"XDG_DATA_HOME", std::nullopt};
  const std::string trash_ = tree_.path("home/.local/share/Trash");

  void SetUp() override { tree_.dir("home"); }
};

TEST_F(TrashMove, ItemAndInfoLandInTheHomeTrash) {
  tree_.file("work/a b.txt", 5);
  const auto moved = platform::move_to_trash(tree_.path("work/a b.txt"));
  ASSERT_TRUE(moved) << moved.error().message;
  EXPECT_EQ(moved->trash, trash_);
  EXPECT_EQ(moved->name, "a b.txt");
  EXPECT_FALSE(fs::exists(tree_.path("work/a b.txt")));
  EXPECT_EQ(fs::file_size(trash_ + "/files/a b.txt"), 5u);
  const std::string info = read_file(trash_ + "/info/a b.txt.trashinfo");
  EXPECT_TRUE(
      info.starts_with("[Trash Info]\nPath=" + tree_.path("work/a%20b.txt") + "\nDeletionDate="))
      << info;
  for (const std::string& p :
       {tree_.path("home/.local"), tree_.path("home/.local/share"), trash_, trash_ + "/files"}) {
    EXPECT_EQ(mode_of(p), 0700u) << p;
  }
}

TEST_F(TrashMove, XdgDataHomeMovesTheHomeTrashWhenAbsolute) {
  tree_.file("a.txt", 1);
  tree_.file("b.txt", 1);
  {
    EnvGuard xdg("XDG_DATA_HOME", tree_.path("data"));
    const auto moved = platform::move_to_trash(tree_.path("a.txt"));
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_EQ(moved->trash, tree_.path("data/Trash"));
  }
  {
    EnvGuard xdg("XDG_DATA_HOME", "relative/data");  // ignored, as the XDG rules say
    const auto moved = platform::move_to_trash(tree_.path("b.txt"));
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_EQ(moved->trash, trash_);
  }
}

TEST_F(TrashMove, ALeftoverInFilesIsNeverOverwritten) {
  // files/a.txt without an info file, as a crash between the two steps of
  // another tool would leave it.
  tree_.dir("home/.local/share/Trash/files");
  tree_.dir("home/.local/share/Trash/info");
  write_file(trash_ + "/files/a.txt", "old");
  write_file(tree_.path("a.txt"), "new");
  const auto moved = platform::move_to_trash(tree_.path("a.txt"));
  ASSERT_TRUE(moved) << moved.error().message;
  EXPECT_EQ(moved->name, "a.2.txt");
  EXPECT_EQ(read_file(trash_ + "/files/a.txt"), "old");
  EXPECT_EQ(read_file(trash_ + "/files/a.2.txt"), "new");
  EXPECT_EQ(names_in(trash_ + "/info"), std::vector<std::string>{"a.2.txt.trashinfo"});
}

TEST_F(TrashMove, RefusesTrashFoldersAndWhatHoldsTheHomeTrash) {
  tree_.file("home/.local/share/Trash/files/old.txt", 1);
  tree_.file("usb/.Trash-1000/files/x", 1);
  tree_.file("usb/.Trash/1000/files/y", 1);
  struct Case {
    std::string path;
    const char* why;
  } cases[] = {
      {trash_ + "/files/old.txt", "inside the home trash"},
      {trash_, "inside the home trash"},
      {tree_.path("home/.local"), "holds the home trash"},
      {tree_.path("home"), "holds the home trash"},
      {tree_.path("usb/.Trash-1000/files/x"), "inside a trash folder"},
      {tree_.path("usb/.Trash-1000"), "inside a trash folder"},
      {tree_.path("usb/.Trash/1000/files/y"), "inside a trash folder"},
      {"/", "names no single item"},
  };
  for (const Case& c : cases) {
    const auto moved = platform::move_to_trash(c.path);
    ASSERT_FALSE(moved) << c.path;
    EXPECT_NE(moved.error().message.find(c.why), std::string::npos)
        << c.path << ": " << moved.error().message;
    EXPECT_TRUE(fs::exists(c.path)) << c.path;
  }
  // A link to a folder that holds the home trash is only a link, and moves.
  tree_.symlink(tree_.path("home/.local"), "dot-local");
  EXPECT_TRUE(platform::move_to_trash(tree_.path("dot-local")));
  EXPECT_TRUE(fs::exists(trash_ + "/files/old.txt"));
}

// Each case fails one step of the move through the seam; nothing may be left
// half done: the item stays where it was and no info file remains.
TEST_F(TrashMove, AFailingStepLeavesTheItemAndNoInfoFile) {
  struct Case {
    const char* what;
    void (*break_step)(TrashOs& os);
    const char* expected;
  } cases[] = {
      {"home trash cannot be made",
       [](TrashOs& os) {
         os.mkdirat = [](int, const char*, mode_t) {
           errno = EACCES;
           return -1;
         };
       },
       "cannot create the home trash: Permission denied"},
      {"rename refused",
       [](TrashOs& os) {
         os.renameat2 = [](int, const char*, int, const char*, unsigned) {
           errno = EACCES;
           return -1;
         };
       },
       "moving it into the Trash failed: Permission denied"},
      {"disk full while writing the info file",
       [](TrashOs& os) {
         os.write = [](int, const void*, std::size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       },
       "No space left on device"},
      {"sync fails",
       [](TrashOs& os) {
         os.fsync = [](int) {
           errno = EIO;
           return -1;
         };
       },
       "Input/output error"},
      {"info folder cannot be written",
       [](TrashOs& os) {
         const auto real = os.openat;
         os.openat = [real](int dir, const char* name, int flags, mode_t mode) {
           if (flags & O_CREAT) {
             errno = EROFS;
             return -1;
           }
           return real(dir, name, flags, mode);
         };
       },
       "Read-only file system"},
  };
  tree_.file("keep.txt", 3);
  for (const Case& c : cases) {
    TrashOs os = platform::system_trash_os();
    c.break_step(os);
    const auto moved = platform::move_to_trash(tree_.path("keep.txt"), os);
    ASSERT_FALSE(moved) << c.what;
    EXPECT_NE(moved.error().message.find(c.expected), std::string::npos)
        << c.what << ": " << moved.error().message;
    EXPECT_EQ(fs::file_size(tree_.path("keep.txt")), 3u) << c.what;
    EXPECT_TRUE(names_in(trash_ + "/info").empty()) << c.what;
    EXPECT_TRUE(names_in(trash_ + "/files").empty()) << c.what;
  }
}

TEST_F(TrashMove, ANameTakenInFilesDuringTheRenameMovesOnToTheNext) {
  // Another program puts files/a.txt in place after our check and before
  // our rename: the rename must not replace it.
  tree_.file("a.txt", 2);
  TrashOs os = platform::system_trash_os();
  const auto real = os.renameat2;
  const std::string files = trash_ + "/files";
  os.renameat2 = [real, files](int from_dir, const char* from, int to_dir, const char* to,
                               unsigned flags) {
    if (std::string(to) == "a.txt") write_file(files + "/a.txt", "theirs");
    return real(from_dir, from, to_dir, to, flags);
  };
  const auto moved = platform::move_to_trash(tree_.path("a.txt"), os);
  ASSERT_TRUE(moved) << moved.error().message;
  EXPECT_EQ(moved->name, "a.2.txt");
  EXPECT_EQ(read_file(files + "/a.txt"), "theirs");
  EXPECT_EQ(fs::file_size(files + "/a.2.txt"), 2u);
  EXPECT_EQ(names_in(trash_ + "/info"), std::vector<std::string>{"a.2.txt.trashinfo"});
}

TEST_F(TrashMove, NoReaderEverSeesAPartialInfoFile) {
  // Whenever the info text is being written, no .trashinfo file exists yet;
  // when a .trashinfo name is taken, the file behind it is already whole.
  tree_.file("whole.txt", 4);
  TrashOs os = platform::system_trash_os();
  const std::string info = trash_ + "/info";
  std::vector<std::string> seen_while_writing;
  std::string linked_content;
  const auto real_write = os.write;
  os.write = [&](int fd, const void* data, std::size_t size) {
    for (const std::string& name : names_in(info)) seen_while_writing.push_back(name);
    return real_write(fd, data, size);
  };
  const auto real_link = os.linkat;
  os.linkat = [&](int from_dir, const char* from, int to_dir, const char* to, int flags) {
    linked_content = read_file(info + "/" + from);
    return real_link(from_dir, from, to_dir, to, flags);
  };
  const auto moved = platform::move_to_trash(tree_.path("whole.txt"), os);
  ASSERT_TRUE(moved) << moved.error().message;
  for (const std::string& name : seen_while_writing) EXPECT_FALSE(name.ends_with(".trashinfo"));
  const std::string entry = read_file(info + "/whole.txt.trashinfo");
  EXPECT_TRUE(entry.starts_with("[Trash Info]\nPath=" + tree_.path("whole.txt"))) << entry;
  EXPECT_EQ(linked_content, entry);
  // The draft is gone once the item is in files/.
  EXPECT_EQ(names_in(info), std::vector<std::string>{"whole.txt.trashinfo"});
}

// File systems without hard links (FAT), or without a rename that refuses
// to replace: the entry is still made, and no draft is left behind.
TEST_F(TrashMove, FileSystemsWithoutHardLinksStillGetWholeEntries) {
  struct Case {
    const char* what;
    bool no_noreplace;
  } cases[] = {{"no hard links", false}, {"no hard links, no RENAME_NOREPLACE", true}};
  for (const Case& c : cases) {
    const std::string name = std::string(c.no_noreplace ? "b" : "a") + ".txt";
    tree_.file(name, 3);
    TrashOs os = platform::system_trash_os();
    os.linkat = [](int, const char*, int, const char*, int) {
      errno = EPERM;
      return -1;
    };
    if (c.no_noreplace) {
      const auto real = os.renameat2;
      os.renameat2 = [real](int from_dir, const char* from, int to_dir, const char* to,
                            unsigned flags) {
        if (flags & RENAME_NOREPLACE) {
          errno = EINVAL;
          return -1;
        }
        return real(from_dir, from, to_dir, to, flags);
      };
    }
    const auto moved = platform::move_to_trash(tree_.path(name), os);
    ASSERT_TRUE(moved) << c.what << ": " << moved.error().message;
    EXPECT_TRUE(read_file(trash_ + "/info/" + name + ".trashinfo")
                    .starts_with("[Trash Info]\nPath=" + tree_.path(name)))
        << c.what;
    EXPECT_EQ(fs::file_size(trash_ + "/files/" + name), 3u) << c.what;
  }
  EXPECT_EQ(names_in(trash_ + "/info"),
            (std::vector<std::string>{"a.txt.trashinfo", "b.txt.trashinfo"}));
}

// What cleanups killed between their steps left: a draft still linked to
// its info file marks a move that may not have finished. The next move into
// the same trash clears those older than a minute, and nothing else.
TEST_F(TrashMove, TheNextMoveSweepsWhatAKilledMoveLeft) {
  const std::string info = trash_ + "/info";
  const std::string files = trash_ + "/files";
  tree_.dir("home/.local/share/Trash/info");
  tree_.dir("home/.local/share/Trash/files");
  const std::string text = "[Trash Info]\nPath=/x\nDeletionDate=2024-01-01T00:00:00\n";
  const auto entry = [&](const std::string& name, const char* draft, bool item, bool stale) {
    write_file(info + "/" + name + ".trashinfo", text);
    if (draft != nullptr) {
      ASSERT_EQ(::link((info + "/" + name + ".trashinfo").c_str(), (info + "/" + draft).c_str()),
                0);
    }
    if (item) write_file(files + "/" + name, "item");
    if (stale) {
      const timespec past[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
      ::utimensat(AT_FDCWD, (info + "/" + name + ".trashinfo").c_str(), past, 0);
    }
  };
  entry("ghost", ".tessarine-1-0.tmp", false, true);       // killed before its rename
  entry("arrived", ".tessarine-1-1.tmp", true, true);      // killed after it
  entry("under-way", ".tessarine-2-0.tmp", false, false);  // another cleanup, mid-move
  entry("not-ours", nullptr, false, true);                 // some other tool's leftover
  write_file(info + "/.tessarine-3-0.tmp", "half");        // killed while writing its draft
  const timespec past[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  ::utimensat(AT_FDCWD, (info + "/.tessarine-3-0.tmp").c_str(), past, 0);

  tree_.file("next.txt", 1);
  const auto moved = platform::move_to_trash(tree_.path("next.txt"));
  ASSERT_TRUE(moved) << moved.error().message;
  EXPECT_EQ(names_in(info), (std::vector<std::string>{".tessarine-2-0.tmp", "arrived.trashinfo",
                                                      "next.txt.trashinfo", "not-ours.trashinfo",
                                                      "under-way.trashinfo"}));
  EXPECT_EQ(read_file(files + "/arrived"), "item");
}

// The item's folder is renamed, and a link put in its place, at the last
// moment before the rename: the rename takes the right item through the held
// folder, but the path its entry records now leads elsewhere. The item goes
// back to its folder, and no entry is left.
TEST_F(TrashMove, AFolderMovedDuringTheMovePutsTheItemBack) {
  tree_.file("work/item.txt", 5);
  write_file(tree_.path("elsewhere/item.txt"), "not this one");
  TrashOs os = platform::system_trash_os();
  const auto real = os.renameat2;
  bool swapped = false;
  const std::string work = tree_.path("work");
  const std::string moved_to = tree_.path("moved-away");
  const std::string elsewhere = tree_.path("elsewhere");
  os.renameat2 = [&](int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
    if (!swapped && std::string(to) == "item.txt" && std::string(from) == "item.txt") {
      swapped = true;
      fs::rename(work, moved_to);
      fs::create_directory_symlink(elsewhere, work);
    }
    return real(from_dir, from, to_dir, to, flags);
  };
  const auto moved = platform::move_to_trash(tree_.path("work/item.txt"), os);
  ASSERT_TRUE(swapped);
  ASSERT_FALSE(moved);
  EXPECT_TRUE(moved.error().folder_changed) << moved.error().message;
  EXPECT_EQ(fs::file_size(moved_to + "/item.txt"), 5u);
  EXPECT_EQ(read_file(elsewhere + "/item.txt"), "not this one");
  EXPECT_TRUE(names_in(trash_ + "/info").empty());
  EXPECT_TRUE(names_in(trash_ + "/files").empty());
}

// ---------------------------------------------------------------------------
// Folders opened without following links, with openat2 and by the walk that
// stands in for it on older kernels.

TEST(FolderHandle, OpensOnlyAPathWithoutLinks) {
  TempTree tree;
  tree.dir("a/b");
  tree.file("a/file", 1);
  tree.symlink(tree.path("a"), "link");
  struct Case {
    std::string path;
    int error;  // 0: opens the folder at the path
  } cases[] = {
      {tree.path("a/b"), 0},
      {tree.path("a/b/"), 0},
      {tree.path("link/b"), ELOOP},
      {tree.path("link"), ELOOP},
      {tree.path("a/file/b"), ENOTDIR},
      {tree.path("a/missing"), ENOENT},
  };
  for (const auto open : {platform::open_folder_without_links, platform::open_folder_by_walk}) {
    for (const Case& c : cases) {
      errno = 0;
      const platform::UniqueFd fd = open(c.path);
      if (c.error != 0) {
        EXPECT_FALSE(fd.valid()) << c.path;
        EXPECT_EQ(errno, c.error) << c.path << ": " << std::strerror(errno);
        continue;
      }
      ASSERT_TRUE(fd.valid()) << c.path << ": " << std::strerror(errno);
      EXPECT_TRUE(platform::folder_still_at(c.path, fd.get())) << c.path;
      EXPECT_FALSE(platform::folder_still_at(tree.path("a"), fd.get())) << c.path;
    }
  }
}

// ---------------------------------------------------------------------------
// Items on another mount: a tmpfs in a mount namespace of a child's own. The
// child runs the DISABLED_ test below (this test binary, executed again).

TEST(TrashOnMount, ItemsGoToTheTrashAtTheTopOfTheirMount) {
  const auto child = testing::run_test_on_private_tmpfs("TrashOnMount.DISABLED_InChild");
  if (child.exit_status == 77) GTEST_SKIP() << testing::kCannotMount;
  EXPECT_EQ(child.exit_status, 0) << child.out << child.err;
  EXPECT_NE(child.out.find("top-directory trashes checked"), std::string::npos) << child.out;
}

TEST(TrashOnMount, DISABLED_InChild) {
  const std::string top = testing::private_tmpfs();
  ASSERT_FALSE(top.empty()) << "started on its own";
  const std::string uid = std::to_string(::geteuid());
  // HOME (from the test main) is on another file system than the tmpfs.
  fs::create_directories(top + "/data/sub");
  write_file(top + "/data/sub/one.txt", "1");
  write_file(top + "/data/two.txt", "2");
  write_file(top + "/data/three.txt", "3");

  {
    SCOPED_TRACE("no shared .Trash: the private .Trash-UID");
    const auto moved = platform::move_to_trash(top + "/data/sub/one.txt");
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_EQ(moved->trash, top + "/.Trash-" + uid);
    EXPECT_EQ(read_file(moved->trash + "/files/one.txt"), "1");
    // Relative to the top, so the disk may be mounted elsewhere later.
    EXPECT_TRUE(read_file(moved->trash + "/info/one.txt.trashinfo")
                    .starts_with("[Trash Info]\nPath=data/sub/one.txt\n"));
  }
  {
    SCOPED_TRACE("a sticky shared .Trash: .Trash/UID");
    fs::create_directory(top + "/.Trash");
    ::chmod((top + "/.Trash").c_str(), 01777);
    const auto moved = platform::move_to_trash(top + "/data/two.txt");
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_EQ(moved->trash, top + "/.Trash/" + uid);
    EXPECT_TRUE(read_file(moved->trash + "/info/two.txt.trashinfo")
                    .starts_with("[Trash Info]\nPath=data/two.txt\n"));
  }
  {
    SCOPED_TRACE("the mount point itself");
    const auto moved = platform::move_to_trash(top);
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.error().message.find("mount point"), std::string::npos)
        << moved.error().message;
  }
  {
    SCOPED_TRACE("home trash on the same mount, but its rename meets EXDEV");
    EnvGuard xdg("XDG_DATA_HOME", top + "/xdg");
    TrashOs os = platform::system_trash_os();
    int renames = 0;
    const auto real = os.renameat2;
    os.renameat2 = [&renames, real](int a, const char* b, int c, const char* d, unsigned e) {
      if (++renames == 1) {
        errno = EXDEV;
        return -1;
      }
      return real(a, b, c, d, e);
    };
    const auto moved = platform::move_to_trash(top + "/data/three.txt", os);
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_EQ(renames, 2);
    EXPECT_EQ(moved->trash, top + "/.Trash/" + uid);
    EXPECT_TRUE(names_in(top + "/xdg/Trash/info").empty());
    EXPECT_TRUE(names_in(top + "/xdg/Trash/files").empty());
  }
  std::printf("top-directory trashes checked\n");
}

}  // namespace
}  // namespace tessarine
