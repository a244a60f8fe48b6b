// A file named for output (the chart of --svg): written so that the name
// gets the text and nothing else it points to is replaced.
#pragma once

#include <string>

namespace pprsolve {

// Writes `text` to what `path` names:
// - standard output or standard error (/dev/stdout, or a file that one of
//   them is open on): the text goes there, after what the tool wrote;
// - an existing file that is not a regular file (a device, a fifo, a
//   terminal): written in place;
// - a regular file, reached through any symbolic links: replaced by a
//   temporary file beside it (".NAME.XXXXXX", cut to the file system's name
//   limit) that is renamed over it once complete and closed, so that a
//   failed write leaves the earlier file and no temporary file. The new file
//   gets the owner, group and permissions of the one it replaces; when they
//   cannot be given (another user's file), nothing is written;
// - nothing yet (or a symbolic link to nothing): a new file, made the same
//   way, with the permissions a plain create gives; a dangling symbolic
//   link stays and gets its target.
// Empty on success, otherwise the reason it failed.
std::string WriteFileWhole(const std::string& path, const std::string& text);

}  // namespace pprsolve
