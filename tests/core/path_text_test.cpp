/*
 * Tests path helpers that work on paths as text split into components. join_path and
 * trim_trailing_slashes build paths, path_within and same_path compare them, and abbreviate_home
 * and expand_home convert between absolute paths and the ~ form for a given home folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../core/src/platform/linux/home_folder.h"
#include "../../core/src/platform/linux/path_text.h"

namespace tessarine::platform {
namespace {

TEST(PathText, JoinPutsOneSlashBetween) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  };
  // Any slashes at the end of dir collapse into the single separator. An empty dir joins as if it
  // were the root, so "" + "a" gives "/a".
  for (const Case& c : {Case{"/home/me", "a", "/home/me/a"}, Case{"/home/me/", "a", "/home/me/a"},
                        Case{"/home/me//", "a/b", "/home/me/a/b"}, Case{"/", "a", "/a"},
                        Case{"//", "a", "/a"}, Case{"", "a", "/a"}}) {
    EXPECT_EQ(join_path(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
  }
}

TEST(PathText, TrailingSlashesGoTheRootStays) {
  // Every trailing slash goes except one that is the whole path: "///" keeps a single "/", and an
  // empty path stays empty.
  for (const auto& [in, out] : {std::pair{"/a/b//", "/a/b"}, std::pair{"/a", "/a"}, std::pair{"/", "/"},
                                std::pair{"///", "/"}, std::pair{"", ""}}) {
    std::string path = in;
    trim_trailing_slashes(path);
    EXPECT_EQ(path, out) << in;
  }
}

TEST(PathText, WithinAndSameCompareComponents) {
  struct Case {
    const char* path;
    const char* folder;
    bool within;
    bool same;
  };
  // Components are compared after dropping empty and "." segments, so doubled slashes, trailing
  // slashes and "./" make no difference. Every path is within itself, and a relative path is
  // within nothing, not even the root.
  for (const Case& c : {
           Case{"/home/me/.cache", "/home/me", true, false},
           Case{"/home/me", "/home/me", true, true},
           Case{"/home/me//.cache/", "/home/me/.cache", true, true},
           Case{"/home/me/./x", "/home/me/x", true, true},
           Case{"/home/meow", "/home/me", false, false},  // a prefix of the text, not of the path
           Case{"/home", "/home/me", false, false},
           Case{"/anything", "/", true, false},
           Case{"relative/a", "/", false, false},
           Case{"/home/me/../x", "/home/x", false, false},  // ".." is taken as written
       }) {
    EXPECT_EQ(path_within(c.path, c.folder), c.within) << c.path << " in " << c.folder;
    EXPECT_EQ(same_path(c.path, c.folder), c.same) << c.path << " = " << c.folder;
  }
}

// The one rule every program writes home paths by, the app's included.
TEST(HomeText, AbbreviatesAndExpandsTheHomeFolder) {
  struct Case {
    const char* path;
    const char* home;
    const char* shown;
  };
  // A trailing slash on home is ignored, and a path equal to home becomes "~". A home of "/"
  // abbreviates nothing, so "/x" stays "/x".
  for (const Case& c : {Case{"/home/me", "/home/me", "~"}, Case{"/home/me/a/b", "/home/me/", "~/a/b"},
                        Case{"/home/meadow", "/home/me", "/home/meadow"},
                        Case{"/etc/x", "/home/me", "/etc/x"}, Case{"/x", "/", "/x"}}) {
    EXPECT_EQ(abbreviate_home(c.path, c.home), c.shown) << c.path << " in " << c.home;
  }
  // Only a leading "~" on its own or followed by a slash expands. The "~user" form and a tilde
  // later in the path pass through unchanged.
  for (const Case& c : {Case{"~", "/home/me", "/home/me"}, Case{"~/a", "/home/me/", "/home/me/a"},
                        Case{"~user/a", "/home/me", "~user/a"}, Case{"/abs", "/home/me", "/abs"},
                        Case{"a~/b", "/home/me", "a~/b"}}) {
    EXPECT_EQ(expand_home(c.path, c.home), c.shown) << c.path << " with " << c.home;
  }
}

}  // namespace
}  // namespace tessarine::platform
