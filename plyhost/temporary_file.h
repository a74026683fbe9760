// The temporary file a save writes before renaming it over the output: ".plyhost-" and 12
// random letters and digits in the output's folder (21 bytes, so it fits wherever the
// output's own name fits). It holds an exclusive flock while it exists and is removed by
// the terminating signals' handlers; creating one first removes every such file in the
// folder that no process holds (left by a run that was killed). Failures are errno values.
#pragma once

#include <string>

namespace plyhost {

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile();  // removes the file unless it was moved into place
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Returns 0 or the errno of what failed.
  int Create(const std::string& folder);
  int Fd() const { return fd_; }
  // Flushes the file to disk.
  int Sync();
  // Renames it to `name` in the same folder and closes it; without replace an existing
  // name is EEXIST.
  int MoveTo(const std::string& name, bool replace);
  // Flushes the folder (the rename) to disk; failures change nothing then.
  void SyncFolder() const;

 private:
  void Remove();

  int folderFd_ = -1;
  int fd_ = -1;
  std::string name_;
};

// Whether `name` is one of the temporary files' names.
bool IsTemporaryFileName(const std::string& name);

}  // namespace plyhost
