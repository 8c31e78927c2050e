// Whether a path in a folder that other accounts share may be taken as the
// current user's own: anyone can create /tmp/anything, so a name there
// proves nothing about who wrote what it holds.
#pragma once

#include <string>

namespace tessarine::platform {

enum class PathTrust {
  absent,        // nothing at the path
  own,           // owned by this user, not a link, writable by no one else
  link,          // a symbolic link
  other_owner,   // owned by another account
  others_write,  // group or others may write it
  blocked,       // its status could not be read (see the error)
};

struct PathCheck {
  PathTrust trust = PathTrust::absent;
  int error = 0;  // the system's error, for `blocked`
};

// Looks at `path` itself, not following a link at its end.
PathCheck check_own(const std::string& path);

// True when accounts other than this user may create entries in the folder
// at `path` (it is writable by group or others, or owned by someone else),
// or when that cannot be told.
bool shared_folder(const std::string& path);

// Whether something is at `path`, following links: `own` stands for
// "present" here; `absent` when the path or a folder on it does not exist;
// `blocked` with the error when the system would not say.
PathCheck presence(const std::string& path);

}  // namespace tessarine::platform
