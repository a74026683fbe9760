// The temporary file a save writes before moving it over the output: ".plyhost-", 8
// random letters and digits and 4 check letters computed from them, in the output's folder
// (21 bytes). While it exists it is held against other runs (POSIX: an exclusive flock;
// Windows: a byte-range lock, LockFileEx) and the termination cleanup removes it
// (signals.h). The first temporary file a process creates in a folder first sweeps the
// folder of those left by a killed run: a file is removed only when it is marked as
// plyhost's in its name (the check letters) and its content (empty, or the opening of a
// plyhost document, `{"format": "plyforge-`), is a regular file (POSIX: with one link,
// owned by this user) and no process holds its lock; every other file is left alone. Later
// saves into that folder never list it. The system's side is base::NewFileInFolder
// (base/files.h); here are the names, the marks, the sweep's once per folder and the
// termination cleanup. Failures are errno values.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "plyhost/save/sinks.h"

namespace plyhost {

class TemporaryFile final : public ByteSink {
 public:
  TemporaryFile();
  ~TemporaryFile();  // removes the file unless it was moved into place
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Each returns 0 or the errno of what failed.
  int Create(const std::string& folder);
  // Writes up to size bytes (binary, as they are); `written` gets how many. POSIX starts
  // the disk's writeback of every 8 MB as soon as they are written (sync_file_range) and
  // flushes the file on a thread of its own every 16 MB (base/background_flush.h), so
  // that Sync has little left to wait for; Windows leaves it to Sync.
  int Write(const char* data, size_t size, size_t& written) override;
  // POSIX: the permission bits of the file being replaced (a link's target), without
  // setuid and setgid, else 0666 less the umask. Windows: a new file's attributes.
  int TakePermissionsOf(const std::string& output);
  // Flushes the file to disk; fails also when a flush made while writing failed.
  int Sync();
  // Moves it to `name` in the same folder and closes it; without replace an existing
  // name is EEXIST.
  int MoveTo(const std::string& name, bool replace);
  // Flushes the folder (the rename) to disk; failures change nothing then.
  void SyncFolder() const;

  struct State;  // the base::NewFileInFolder

 private:
  std::unique_ptr<State> state_;
};

// Whether `name` is one of the temporary files' names (its check letters included).
bool IsTemporaryFileName(const std::string& name);
// A fresh one of those names.
std::string RandomTemporaryFileName();
// Whether a file's first bytes are those of a temporary file; `whole` when they are all of
// it (a file cut short by a killed run is one when they open a plyhost document).
bool StartsAsTemporaryFile(std::string_view head, bool whole);
// The bytes StartsAsTemporaryFile needs to decide.
inline constexpr size_t kTemporaryFileHeadBytes = 64;
// True the first time the process asks about a folder (folderKey names it uniquely):
// only then is it swept. With the test fault switches, PLYHOST_TRACE_SWEEPS set prints
// `plyhost: trace: sweep FOLDER` to standard error each time.
bool FirstSweepOf(const std::string& folderKey, const std::string& folder);

// What a save's failure says: the system's text for the errno value.
std::string SaveErrorText(int error);

}  // namespace plyhost
