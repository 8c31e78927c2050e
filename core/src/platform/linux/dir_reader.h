// Reads the entries of one directory through its own descriptor.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tessarine::platform {

// The type a directory entry announces for itself, when the file system
// tells; `unknown` entries need a status call to find out.
enum class EntryHint { regular, directory, symlink, special, unknown };

class DirReader {
 public:
  // Opens `path` for reading. `follow_link` decides whether a symbolic link at
  // the path itself is followed. Paths longer than the system's limit are
  // opened piecewise. Check is_open() afterwards.
  DirReader(const std::string& path, bool follow_link);
  // Opens the directory `name` inside the open directory `parent_fd`, never
  // following a symbolic link: no path is looked up again from the root, and
  // there is no limit on depth.
  DirReader(int parent_fd, const char* name);
  ~DirReader();
  DirReader(const DirReader&) = delete;
  DirReader& operator=(const DirReader&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // The system's error from opening, when is_open() is false.
  int open_error() const { return open_error_; }
  // The descriptor, for status calls relative to the directory.
  int fd() const { return fd_; }

  // Calls visit(name, hint) for every entry but "." and "..". A read error
  // ends the listing early (see read_failed); what was read so far has been
  // visited.
  template <class Visit>
  void for_each(Visit&& visit);

  // True when the listing ended on a read error rather than at its end.
  bool read_failed() const { return read_failed_; }

  // Takes a batch that left room for the largest entry as the last one,
  // saving the call that would only say the listing is over. Only for a
  // directory on a file system that short_batch_ends_listing() vouches for.
  void end_on_short_batch() { end_on_short_batch_ = true; }

  // Closes the directory; for_each may not be called afterwards.
  void close();
  // Hands the descriptor to the caller, who closes it; as close() otherwise.
  int release();

 private:
  // Fills the buffer with the next batch of entries; false at the end.
  bool next_batch();

  int fd_ = -1;
  int open_error_ = 0;
  std::unique_ptr<char[]> buffer_;
  long filled_ = 0;
  bool read_failed_ = false;
  bool end_on_short_batch_ = false;
  bool at_end_ = false;
};

// Opens a directory relative to nothing (`path` is absolute or relative to the
// working directory) and returns its descriptor, or -1.
int open_directory(const std::string& path, bool follow_link);

// Whether the file system of the open directory `fd` fills every listing
// buffer as far as the entries go, so that a batch with room to spare is the
// last. Network and user-space file systems may answer in smaller pieces.
bool short_batch_ends_listing(int fd);

// Whether the directory at `path` (a link to one followed) can be opened for
// listing: 0 when it can, else the system's error number.
int try_open_directory(const std::string& path);

}  // namespace tessarine::platform

#include "dir_reader_inl.h"
