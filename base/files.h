// Files and paths through the system's calls, for every layer: paths as UTF-8 text, whole
// files read into memory (the one way the project reads a file), and what is at a path.
// Kept by files.cpp and one file per system (files_posix.cpp: open, fstat, read, pread,
// lstat; files_win32.cpp: CreateFileW, GetFileType, ReadFile, GetFileInformationByHandle,
// Windows' errors told as errno codes). Nothing here throws; faults are errno codes or a
// reason's text.
#pragma once

#include <string_view>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace base {

// Paths are UTF-8 text; std::filesystem wants the system's own path type (wide
// on Windows). These two turn one into the other without going through a code page.
inline std::filesystem::path NativePath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Reading whole files: the one way the project reads a file into memory. A FileReader
// opens a file by its UTF-8 path and reads it to its end with the system's calls
// (files_posix.cpp: open, fstat, read; files_win32.cpp: CreateFileW,
// GetFileType, ReadFile, Windows' errors told as errno codes). Faults are errno codes;
// nothing throws. The caller says which kinds of file it takes.
enum class FileKinds : uint8_t {
  // Opened as it is (a FIFO waits for a writer) and read to its end, whatever its kind;
  // only a folder is refused (EISDIR).
  kAnyButFolder,
  // Opened without waiting and its type checked on the open file before a byte is read:
  // a FIFO nobody writes to, a device, a socket or a folder is refused at once.
  kRegularOnly,
};

// The name a FileReader takes for the process's standard input, whatever it is (a pipe,
// a file, a socket, a terminal): it reads a copy of descriptor 0 (Windows: of the standard
// input handle), never reopens it by name, so a stream partly read goes on where it is
// and the size and positions of a regular file count from there.
inline constexpr const char* kStandardInputPath = "/dev/stdin";

class FileReader {
 public:
  // The refusal of kRegularOnly, told apart from every errno code.
  static constexpr int kNotRegularFile = -1;

  FileReader(const std::string& path, FileKinds kinds);
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // 0 while all is well; else why not: an errno code or kNotRegularFile.
  int error() const { return error_; }
  // The size a regular (on Windows, disk) file had when it was opened; else 0.
  size_t sizeHint() const { return sizeHint_; }
  // Reads at most count bytes into buffer and returns how many: 0 at the end, and 0 on a
  // fault (error() then says which).
  size_t ReadSome(char* buffer, size_t count);
  // Reads at most count bytes from `offset` on into buffer, for a file with a size hint;
  // several threads may call it at once. Returns how many (0 at the end); on a fault 0,
  // with *fault set to an errno code. The position ReadSome reads from is left undefined.
  size_t ReadAt(char* buffer, size_t count, uint64_t offset, int* fault) const;

 private:
  intptr_t handle_ = -1;  // the descriptor, or the HANDLE
  uint64_t start_ = 0;    // where ReadAt's offset 0 is: standard input's position when opened
  int error_ = 0;
  size_t sizeHint_ = 0;
};

// The message for a FileReader's error: "not a regular file", else the system's message.
std::string FileErrorText(int error);

// The whole content of the file at path; none when it cannot be opened or read or is not
// of the kinds asked. Then reason (when given) receives FileErrorText of the fault.
std::optional<std::string> ReadWholeFile(const std::string& path, FileKinds kinds,
                                         std::string* reason = nullptr);

// What is at a path, as the output rules need it, asked of the system (files_posix.cpp,
// files_win32.cpp). "The same file" is the file's identity, not its spelling: device
// and inode on POSIX, volume serial number and file index on Windows (where st_ino is 0).
enum class EntryKind { kNone, kFile, kFolder, kLink, kOther };

struct EntryFacts {
  EntryKind kind = EntryKind::kNone;
  std::string error;  // the system's reason when the entry could not be looked at
};

// The entry itself: a symbolic link (a reparse point on Windows) is not followed.
EntryFacts EntryAt(const std::string& path);
// What the path leads to, links followed: kFile, kFolder, kOther, or kNone when nothing.
EntryKind KindReached(const std::string& path);
// Whether both paths lead to one and the same existing file.
bool SameFile(const std::string& a, const std::string& b);
// The identity of what the path leads to (a file or folder) as text, equal for any two
// spellings of one; nothing when there is nothing there.
std::optional<std::string> IdentityText(const std::string& path);
// Whether the path leads to the file open as standard input.
bool SameFileAsStandardInput(const std::string& path);

// A new file written in a folder and then moved to its name there, or removed: the
// system's side of an atomic save (files_posix.cpp: openat, flock, sync_file_range,
// renameat2; files_win32.cpp: CreateFileW with every sharing mode, so it can be renamed
// while open, LockFileEx of its first byte, MoveFileExW with MOVEFILE_WRITE_THROUGH).
// While it is open it is held locked against other processes (POSIX: an exclusive flock;
// Windows: the first byte's lock), so that another process's sweep (RemoveLeftFiles)
// takes only files whose writer is gone. The caller names the files and decides what is
// left over. Failures are errno values (Windows' errors told as such: a sharing or lock
// violation is EBUSY).
class NewFileInFolder {
 public:
  NewFileInFolder();
  ~NewFileInFolder();  // closes the file; removes nothing (RemoveName does)
  NewFileInFolder(const NewFileInFolder&) = delete;
  NewFileInFolder& operator=(const NewFileInFolder&) = delete;

  // Each int is 0 or the errno of what failed.
  int OpenFolder(const std::string& folder);
  // The folder's identity as text, one for every spelling of it (POSIX: device and inode;
  // Windows: its absolute path in lower case); none when it cannot be told.
  std::optional<std::string> FolderKey() const;
  // Removes, from the open folder, the files a process that is gone left: each whose name
  // passes isLeftName (on Windows only names beginning with namePrefix are listed), that is
  // a regular file with one link (POSIX: owned by this user), whose first headBytes (or
  // fewer, `whole` when they are all of it) pass isLeftHead, and whose lock no process holds.
  struct LeftFiles {
    std::string_view namePrefix;
    bool (*isLeftName)(const std::string& name);
    bool (*isLeftHead)(std::string_view head, bool whole);
    size_t headBytes;
  };
  void RemoveLeftFiles(const LeftFiles& left) const;

  // Creates `name` in the folder, readable and writable by this user only; EEXIST when the
  // name is taken.
  int Create(const std::string& name);
  // Takes the lock and checks that the name still leads to the file open (a sweep of
  // another process may have taken it between its creation and the lock).
  bool LockAndStillNamed();
  // Whether the file still has its name (neither moved nor removed).
  bool Named() const;
  // Removes the name (the file stays open, and locked, until Close). Safe to call from a
  // signal handler (POSIX) or another thread (Windows) as RemoveNameOf(this).
  void RemoveName();
  static void RemoveNameOf(const void* file);
  void Close();

  // Writes up to size bytes (binary, as they are); `written` gets how many. POSIX starts
  // the disk's writeback of every 8 MB as soon as they are written (sync_file_range) and
  // flushes the file on a thread of its own every 16 MB (background_flush.h), so that Sync
  // has little left to wait for; Windows leaves it to Sync.
  int Write(const char* data, size_t size, size_t& written);
  // POSIX: the permission bits of the file being replaced (a link's target), without
  // setuid and setgid, else 0666 less the umask. Windows: a new file's attributes.
  int TakePermissionsOf(const std::string& output);
  // Flushes the file to disk; POSIX: fails also when a flush made while writing failed.
  int Sync();
  // Whether MoveTo may be tried: Windows refuses to replace a read-only file (EACCES),
  // asked here as wine replaces it; POSIX always may.
  int CheckMoveTo(const std::string& name, bool replace) const;
  // Moves the file to `name` in the same folder and closes it; without replace an existing
  // name is EEXIST (POSIX: renameat2's no-replace, else a hard link and the old name's
  // removal).
  int MoveTo(const std::string& name, bool replace);
  // Flushes the folder (the rename) to disk (POSIX; Windows' move wrote through); failures
  // change nothing.
  void SyncFolder() const;

  struct State;  // the system's handles

 private:
  std::unique_ptr<State> state_;
};

// The text for a NewFileInFolder's error: the system's message for the errno value, and on
// Windows, for EBUSY, "the file is in use by another process".
std::string WrittenFileErrorText(int error);

// Streams for a started program (base::ProgramStart), as descriptors (handles' values),
// for the tests: each is the caller's, closed with CloseStream.
// A file in memory to capture a stream (POSIX: memfd_create; Windows: a temporary file
// deleted once its last handle closes), read back whole from its start by ReadCapture.
intptr_t OpenCapture();
std::string ReadCapture(intptr_t capture);
// A pipe's writing end whose reading end is closed: every write fails (EPIPE).
intptr_t OpenBrokenPipe();
// POSIX: /dev/full, where every write fails for lack of room; Windows has none (-1).
intptr_t OpenFullDevice();
// The file at path (UTF-8) opened for reading from `offset` on; -1 when it cannot be.
intptr_t OpenForReadingAt(const std::string& path, long offset);
// POSIX: a socket whose other end has sent the bytes and closed (they must fit its buffer);
// Windows: -1.
intptr_t SocketWithBytes(const std::string& bytes);
void CloseStream(intptr_t stream);
// POSIX: a FIFO at path (0 or errno); Windows: ENOSYS.
int MakeFifo(const std::string& path);
// An absolute path as one beginning with '/': POSIX's own; on Windows the same file from the
// current drive's root ("C:\\a\\b" as "/a/b"), or under wine, which takes such a path for
// a Unix one, the file's Unix name (wine_get_unix_file_name; empty when it has none).
std::string PathFromTheRoot(const std::string& path);

// How the file system compares and reserves file names, as the output rules need it
// (files_posix.cpp, files_win32.cpp). POSIX: a name is its bytes, and
// no name is reserved. Windows: names are compared ignoring case (upper-cased as the file
// system does) and a trailing run of dots and spaces, which Windows drops; CON, PRN, AUX,
// NUL, COM0-COM9, LPT0-LPT9 (also with the digits ¹ ² ³), CONIN$ and CONOUT$ name devices
// in any case, with any extension and with trailing dots or spaces.
// Equal for two file names (no folder part, UTF-8) exactly when they name one entry of a
// folder.
std::string FileNameKey(std::string_view name);

// Whether the file name (no folder part, UTF-8) names a device rather than a file.
bool IsDeviceName(std::string_view name);

}  // namespace base
