// The temporary file a save writes before moving it over the output: ".plyhost-" and 12
// random letters and digits in the output's folder (21 bytes, so it fits wherever the
// output's own name fits). While it exists it is held against other runs (POSIX: an
// exclusive flock; Windows: a byte-range lock, LockFileEx) and the termination cleanup
// removes it (signals.h); creating one first removes every such file in the folder that
// no process holds (left by a run that was killed). One implementation per system
// (temporary_file_posix.cpp, temporary_file_win32.cpp). Failures are errno values.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "plyhost/save/byte_sink.h"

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
  // the disk's writeback of every 8 MB as soon as they are written (sync_file_range), so
  // that Sync has little left to wait for; Windows leaves it to Sync.
  int Write(const char* data, size_t size, size_t& written) override;
  // POSIX: the permission bits of the file being replaced (a link's target), without
  // setuid and setgid, else 0666 less the umask. Windows: a new file's attributes.
  int TakePermissionsOf(const std::string& output);
  // Flushes the file to disk.
  int Sync();
  // Moves it to `name` in the same folder and closes it; without replace an existing
  // name is EEXIST.
  int MoveTo(const std::string& name, bool replace);
  // Flushes the folder (the rename) to disk; failures change nothing then.
  void SyncFolder() const;

  struct State;  // the system's handles

 private:
  std::unique_ptr<State> state_;
};

// Whether `name` is one of the temporary files' names.
bool IsTemporaryFileName(const std::string& name);
// A fresh one of those names.
std::string RandomTemporaryFileName();

// What a save's failure says: the system's text for the errno value.
std::string SaveErrorText(int error);

}  // namespace plyhost
