/*
 * Wraps raw Win32 handles for reading files and standard input, asking what a path names, judging
 * file names, and writing a new file that is then moved into place. Handles leave this code as
 * intptr_t, with -1 for none, and Win32 errors become errno values through one table for reading
 * and another for writing. A reader opens its handle and settles size and start in the
 * constructor; the read methods then rely on these. A new file needs OpenFolder before Create,
 * then LockAndStillNamed, Write and Sync, and last MoveTo, which closes it. State holds the
 * handle, whose lock keeps sweeps by RemoveLeftFiles away.
 */
#include "base/files.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "base/console.h"

namespace base {

namespace {

// Errors for the reading side. Codes outside the table become EIO, and a file another process
// holds counts as EACCES here, while WriteErrnoOf turns the same codes into EBUSY.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

HANDLE HandleOf(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Whether an open file is of the kinds asked (0, or kNotRegularFile); sets the size a
// disk file has.
int KindFault(HANDLE file, FileKinds kinds, size_t& sizeHint) {
  // Pipes and consoles are not disk files, so kRegularOnly refuses them before any size is asked
  // for.
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  if (kinds == FileKinds::kRegularOnly && !disk) return FileReader::kNotRegularFile;
  LARGE_INTEGER size{};
  // For a pipe, an empty file or a failed size query the hint keeps the value it had; it is no
  // proof of how much can be read.
  if (disk && GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    sizeHint = static_cast<size_t>(size.QuadPart);
  }
  return 0;
}

// A copy, so that closing the reader leaves standard input open; null when there is none.
HANDLE CopyOfStandardInput() {
  HANDLE copy = nullptr;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // GetStdHandle gives null when the process has no standard input and INVALID_HANDLE_VALUE when
  // the call fails, so both are tested before the copy is made.
  if (input == nullptr || input == INVALID_HANDLE_VALUE ||
      DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &copy, 0, FALSE,
                      DUPLICATE_SAME_ACCESS) == 0) {
    return nullptr;
  }
  return copy;
}

}  // namespace

// Failure is left in error_, not thrown. When KindFault refuses the file, handle_ is already set,
// so the destructor still closes it.
FileReader::FileReader(const std::string& path, FileKinds kinds) {
  if (path == kStandardInputPath) {
    const HANDLE copy = CopyOfStandardInput();
    if (copy == nullptr) {
      error_ = EBADF;
      return;
    }
    handle_ = reinterpret_cast<intptr_t>(copy);
    error_ = KindFault(copy, kinds, sizeHint_);
    // The copy shares the file pointer: a disk file partly read goes on from there.
    LARGE_INTEGER at{};
    // A move by zero from FILE_CURRENT only asks where the pointer stands. With 100 of 250 bytes
    // already read, start_ becomes 100 and the hint 150, and offset 0 in ReadAt then means byte
    // 100 of the file.
    if (error_ == 0 && GetFileType(copy) == FILE_TYPE_DISK &&
        SetFilePointerEx(copy, LARGE_INTEGER{}, &at, FILE_CURRENT) && at.QuadPart > 0) {
      start_ = static_cast<uint64_t>(at.QuadPart);
      // The subtraction is unsigned, so a pointer at or past the end must give 0 rather than wrap
      // round to a huge hint.
      sizeHint_ = sizeHint_ > start_ ? static_cast<size_t>(sizeHint_ - start_) : 0;
    }
    return;
  }
  // The bytes of the path are taken as UTF-8; going through u8string keeps the system code page
  // out of the conversion.
  const std::wstring wide =
      std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
  // Folders are caught before the open, because CreateFileW without FILE_FLAG_BACKUP_SEMANTICS
  // refuses them with access denied, which would come out as EACCES instead of EISDIR.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error_ = kinds == FileKinds::kRegularOnly ? kNotRegularFile : EISDIR;
    return;
  }
  // Sharing read, write and delete lets other processes go on writing, renaming or deleting the
  // file while it is being read.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error_ = ErrnoOf(GetLastError());
    return;
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  error_ = KindFault(file, kinds, sizeHint_);
}

FileReader::~FileReader() {
  // The constructor leaves handle_ at -1 on each path that opened nothing. For standard input this
  // closes only the copy.
  if (handle_ != -1) CloseHandle(HandleOf(handle_));
}

// A return of 0 with *fault untouched means the end of the file; *fault is written only on
// failure, so the caller must clear it beforehand. Fewer bytes than asked may come back.
size_t FileReader::ReadAt(char* buffer, size_t count, uint64_t offset, int* fault) const {
  // On a handle opened for synchronous reading, ReadFile with an OVERLAPPED reads from
  // its offset and returns when done.
  OVERLAPPED at{};
  offset += start_;
  // The 64-bit offset is split into two halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  // Without the cap a count of 0x100000000 would be cut to 0, and the empty read would look like
  // the end of the file.
  const DWORD asked = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
  if (ReadFile(HandleOf(handle_), buffer, asked, &got, &at)) return static_cast<size_t>(got);
  // With an OVERLAPPED, a read starting at or past the end fails with this code instead of
  // succeeding with 0 bytes.
  if (GetLastError() == ERROR_HANDLE_EOF) return 0;
  *fault = ErrnoOf(GetLastError());
  return 0;
}

// Reads on from the handle's own file pointer, which a ReadAt on the same handle moves as well. A
// return of 0 is the end or a failure; error_ tells them apart.
size_t FileReader::ReadSome(char* buffer, size_t count) {
  // The first error sticks: later calls return 0 without touching the handle, which may not even
  // be open.
  if (error_ != 0) return 0;
  DWORD got = 0;
  const DWORD asked = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
  if (ReadFile(HandleOf(handle_), buffer, asked, &got, nullptr)) return static_cast<size_t>(got);
  // The writing end of a pipe closed: that is the end of the file.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  error_ = ErrnoOf(GetLastError());
  return 0;
}

}  // namespace base

namespace base {
namespace {

std::wstring Wide(const std::string& path) { return NativePath(path).wstring(); }

// The path opened for its attributes only (no read or write access, every sharing mode),
// links followed; folders open too (FILE_FLAG_BACKUP_SEMANTICS).
HANDLE OpenForFacts(const std::string& path) {
  return CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Volume serial and file index together identify a file whatever path led to it, so two hard links
// to one file give equal values.
struct Identity {
  DWORD volume;
  DWORD indexHigh;
  DWORD indexLow;
};

// Links are followed by OpenForFacts, so a link and its target have the same identity. Nothing is
// returned when the path can't be opened or queried.
std::optional<Identity> IdentityOf(const std::string& path) {
  HANDLE file = OpenForFacts(path);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  // Closed before the result is tested, so that the failing path releases the handle too.
  CloseHandle(file);
  if (!known) return std::nullopt;
  return Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

// Describes the entry itself without following a link. KindReached is asked only to pick out
// devices: a file that exists but can't be opened gives kNone there and still counts as kFile
// here.
EntryFacts EntryAt(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // A missing entry is an ordinary answer, the default EntryFacts; other failures carry the
    // system's error text.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return {EntryKind::kNone, SystemErrorText(error)};
  }
  // Must come before the folder test, since a link to a folder has both attributes set.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return {EntryKind::kLink, {}};
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {EntryKind::kFolder, {}};
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return {EntryKind::kOther, {}};
  // A device name (NUL, CON) answers with attributes too: only a disk file is a file.
  return {KindReached(path) == EntryKind::kOther ? EntryKind::kOther : EntryKind::kFile, {}};
}

// Follows links, unlike EntryAt: a link whose target is gone gives kNone, and one to a folder
// gives kFolder. Anything open that isn't on disk, or can't be queried, stays kOther.
EntryKind KindReached(const std::string& path) {
  HANDLE file = OpenForFacts(path);
  if (file == INVALID_HANDLE_VALUE) return EntryKind::kNone;
  EntryKind kind = EntryKind::kOther;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) != 0) {
    kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder
                                                                    : EntryKind::kFile;
  }
  CloseHandle(file);
  return kind;
}

// False also when either path can't be opened, so false doesn't prove that the files differ.
bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<Identity> first = IdentityOf(a);
  const std::optional<Identity> second = IdentityOf(b);
  return first && second && first->volume == second->volume &&
         first->indexHigh == second->indexHigh && first->indexLow == second->indexLow;
}

std::optional<std::string> IdentityText(const std::string& path) {
  const std::optional<Identity> identity = IdentityOf(path);
  if (!identity) return std::nullopt;
  // The colons keep the numbers apart: 1 and 23 give "1:23", 12 and 3 give "12:3", where plain
  // joining would give "123" for both.
  return std::to_string(identity->volume) + ":" + std::to_string(identity->indexHigh) + ":" +
         std::to_string(identity->indexLow);
}

bool SameFileAsStandardInput(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION input{};
  const HANDLE standardInput = GetStdHandle(STD_INPUT_HANDLE);
  // A pipe or console has no file identity to compare, so only redirection from a disk file can
  // match.
  if (standardInput == INVALID_HANDLE_VALUE || standardInput == nullptr ||
      GetFileType(standardInput) != FILE_TYPE_DISK ||
      GetFileInformationByHandle(standardInput, &input) == 0) {
    return false;
  }
  const std::optional<Identity> file = IdentityOf(path);
  return file && file->volume == input.dwVolumeSerialNumber &&
         file->indexHigh == input.nFileIndexHigh && file->indexLow == input.nFileIndexLow;
}

}  // namespace base

namespace base {
namespace {

// Windows drops these endings when it opens a name, so "a.txt. " and "a.txt" are one file. A name
// made up only of dots and spaces gives an empty view.
std::string_view WithoutTrailingDotsAndSpaces(std::string_view name) {
  const size_t end = name.find_last_not_of(". ");
  return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only `text` is raised to upper case; `upper` must already be in it or nothing matches.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (AsciiUpper(text[i]) != upper[i]) return false;
  }
  return true;
}

// COM and LPT take one digit: 0-9, or a superscript one, two or three (UTF-8).
bool IsPortDigit(std::string_view digit) {
  // The superscripts are two bytes each in UTF-8, so the caller passes the whole rest of the name,
  // not one char.
  if (digit.size() == 1) return digit[0] >= '0' && digit[0] <= '9';
  return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

}  // namespace

// Gives names that Windows takes for the same file in a folder the same key: "Readme.txt." and
// "README.TXT" both become "README.TXT".
std::string FileNameKey(std::string_view name) {
  const std::wstring wide = NativePath(std::string(WithoutTrailingDotsAndSpaces(name))).wstring();
  // LCMapStringEx rejects a length of zero, so a name that was only dots and spaces ends here with
  // an empty key.
  if (wide.empty()) return {};
  // The invariant upper case, letter by letter, as NTFS's table maps names.
  std::wstring upper(wide.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(),
                                   static_cast<int>(wide.size()), upper.data(),
                                   static_cast<int>(upper.size()), nullptr, nullptr, 0);
  // If the mapping fails, the name keeps its case, and names differing only in case then get
  // different keys.
  if (length <= 0) return Utf8Path(std::filesystem::path(wide));
  upper.resize(static_cast<size_t>(length));
  return Utf8Path(std::filesystem::path(upper));
}

// Traced: "nul.txt" has the stem "nul" and matches; "COM1 .log" gives "COM1 ", trimmed to "COM1",
// then port "COM" and digit "1", so it matches; "COM10" leaves "10", which isn't one digit, so it
// doesn't.
bool IsDeviceName(std::string_view name) {
  // The part before the first dot (or a colon: "CON:") is what names the device; spaces
  // and dots after it are dropped.
  std::string_view stem = name.substr(0, std::min(name.find_first_of(".:"), name.size()));
  stem = WithoutTrailingDotsAndSpaces(stem);
  constexpr std::array<std::string_view, 6> kNames = {"CON", "PRN", "AUX", "NUL", "CONIN$",
                                                      "CONOUT$"};
  for (const std::string_view device : kNames) {
    if (EqualsIgnoringAsciiCase(stem, device)) return true;
  }
  // A port name needs three letters and a digit; the test also keeps substr(3) below from throwing
  // on a shorter stem.
  if (stem.size() < 4) return false;
  const std::string_view port = stem.substr(0, 3);
  return (EqualsIgnoringAsciiCase(port, "COM") || EqualsIgnoringAsciiCase(port, "LPT")) &&
         IsPortDigit(stem.substr(3));
}

}  // namespace base

namespace base {

// The file is opened with every sharing mode (so it can be renamed while open) and held by
// an exclusive lock on its first byte, the equivalent of flock: a sweep deletes only the
// files whose lock it gets.
struct NewFileInFolder::State {
  std::filesystem::path folder;
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring path;  // empty once moved into place or removed
};

namespace {

// FILE_SHARE_DELETE is the part that lets a file be renamed or deleted while a handle to it is
// open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Errors for the writing side. EEXIST tells the caller of Create that the name is taken, EBUSY
// gets its own wording in WrittenFileErrorText, and unlisted codes become EIO.
int WriteErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
      return EPIPE;
    default:
      return EIO;
  }
}

int LastWriteErrno() { return WriteErrnoOf(GetLastError()); }

// Returns at once instead of waiting when another handle holds the lock. The byte need not exist,
// so a new, still empty file can be locked too. Closing the handle releases the lock.
bool LockFirstByte(HANDLE file) {
  OVERLAPPED at{};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info) == 0) return std::nullopt;
  return info;
}

// Whether `path` still names the file open as `file` (volume serial and file index).
bool StillNamed(const std::wstring& path, HANDLE file) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link as itself, so a link put at this path isn't mistaken
  // for the file it points to.
  HANDLE named = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  const auto a = InformationOf(named);
  const auto b = InformationOf(file);
  CloseHandle(named);
  return a && b && a->dwVolumeSerialNumber == b->dwVolumeSerialNumber &&
         a->nFileIndexHigh == b->nFileIndexHigh && a->nFileIndexLow == b->nFileIndexLow;
}

// Whether one link names the open file and its head passes the test.
bool LeftInContent(HANDLE file, const NewFileInFolder::LeftFiles& left) {
  const auto info = InformationOf(file);
  // A second hard link means the content is also reachable under another name, so such a file
  // isn't taken for a leftover.
  if (!info || info->nNumberOfLinks != 1) return false;
  std::vector<char> head(left.headBytes);
  DWORD got = 0;
  OVERLAPPED at{};
  // An empty file fails with ERROR_HANDLE_EOF; it goes on to the test with an empty head. Other
  // failures, such as a first byte locked by its writer, rule the file out.
  if (ReadFile(file, head.data(), static_cast<DWORD>(head.size()), &got, &at) == 0 &&
      GetLastError() != ERROR_HANDLE_EOF) {
    return false;
  }
  const uint64_t size = (uint64_t{info->nFileSizeHigh} << 32) | info->nFileSizeLow;
  // The second argument says whether the head is the whole file: with headBytes 64, a file of 40
  // bytes gives true (40 <= 40) and one of 100 bytes false (100 > 64).
  return left.isLeftHead(std::string_view(head.data(), got), size <= got);
}

}  // namespace

NewFileInFolder::NewFileInFolder() : state_(std::make_unique<State>()) {}

NewFileInFolder::~NewFileInFolder() { Close(); }

// Only the path is kept, no handle to the folder; the later methods build their paths from it.
int NewFileInFolder::OpenFolder(const std::string& folder) {
  state_->folder = NativePath(folder);
  const DWORD attributes = GetFileAttributesW(state_->folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastWriteErrno();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
  return 0;
}

// The key is made from the path's text alone: made absolute, "." and ".." folded, lower case.
// "C:\Work\..\Data" and "c:\data" agree, but links are not resolved. If no absolute path can be
// made, the folder as given is used.
std::optional<std::string> NewFileInFolder::FolderKey() const {
  std::error_code failed;
  const std::filesystem::path whole =
      std::filesystem::absolute(state_->folder, failed).lexically_normal();
  std::wstring key = (failed ? state_->folder : whole).wstring();
  CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
  return Utf8Path(std::filesystem::path(key));
}

void NewFileInFolder::RemoveLeftFiles(const LeftFiles& left) const {
  const std::filesystem::path& folder = state_->folder;
  // The pattern only narrows the search; isLeftName makes the decision on each name found.
  const std::wstring pattern =
      (folder / (NativePath(std::string(left.namePrefix)).wstring() + L"*")).wstring();
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::filesystem::path name(found.cFileName);
    if (!left.isLeftName(Utf8Path(name)) ||
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      continue;
    }
    const std::wstring path = (folder / name).wstring();
    // Read access is needed both for the head and for LockFileEx, which refuses a handle with
    // neither read nor write access.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    // Deleted while held: it goes when the last handle closes.
    if (LeftInContent(file, left) && LockFirstByte(file) && StillNamed(path, file)) {
      // The name is checked again after the lock is taken, because until then the owner could have
      // moved the file away and another could have taken its name; the deletion goes by path and
      // would hit that one.
      DeleteFileW(path.c_str());
    }
    CloseHandle(file);
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
}

// CREATE_NEW never opens an existing file, so a taken name gives EEXIST. The path is stored only
// on success, which keeps Named() false otherwise. An open file must be closed first, since its
// handle is overwritten here.
int NewFileInFolder::Create(const std::string& name) {
  State& s = *state_;
  const std::wstring path = (s.folder / NativePath(name)).wstring();
  s.file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (s.file == INVALID_HANDLE_VALUE) return LastWriteErrno();
  s.path = path;
  return 0;
}

// Call right after Create. A sweep may take the lock and delete the file before it is locked here;
// false means the file can't be relied on.
bool NewFileInFolder::LockAndStillNamed() {
  return LockFirstByte(state_->file) && StillNamed(state_->path, state_->file);
}

bool NewFileInFolder::Named() const { return !state_->path.empty(); }

// Runs in the console handler's thread too.
void NewFileInFolder::RemoveNameOf(const void* file) {
  // Takes a void pointer, which must point to a NewFileInFolder. The stored path is left as it is;
  // RemoveName clears it.
  DeleteFileW(static_cast<const NewFileInFolder*>(file)->state_->path.c_str());
}

void NewFileInFolder::RemoveName() {
  if (state_->path.empty()) return;
  RemoveNameOf(this);
  state_->path.clear();
}

// Forgets the name without deleting the file, so an unwanted file needs RemoveName first. Calling
// it again does nothing.
void NewFileInFolder::Close() {
  State& s = *state_;
  s.path.clear();
  if (s.file != INVALID_HANDLE_VALUE) CloseHandle(s.file);
  s.file = INVALID_HANDLE_VALUE;
}

int NewFileInFolder::Write(const char* data, size_t size, size_t& written) {
  DWORD done = 0;
  // At most 1 GiB goes out per call, so success can leave `written` below `size`; the caller goes
  // on with the rest.
  const DWORD asked = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  // The lock covers the first byte; this process holds it, so its writes pass.
  const bool ok = WriteFile(state_->file, data, asked, &done, nullptr) != 0;
  written = done;
  return ok ? 0 : LastWriteErrno();
}

// Nothing is copied on Windows; 0 lets the caller's sequence go on.
int NewFileInFolder::TakePermissionsOf(const std::string&) { return 0; }

int NewFileInFolder::Sync() { return FlushFileBuffers(state_->file) != 0 ? 0 : LastWriteErrno(); }

// Finds a read-only target before the move is tried. Other obstacles, such as an existing target
// when `replace` is false, show up only in MoveTo.
int NewFileInFolder::CheckMoveTo(const std::string& name, bool replace) const {
  const std::wstring target = (state_->folder / NativePath(name)).wstring();
  const DWORD existing = GetFileAttributesW(target.c_str());
  if (replace && existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0) {
    return EACCES;
  }
  return 0;
}

int NewFileInFolder::MoveTo(const std::string& name, bool replace) {
  State& s = *state_;
  const std::wstring target = (s.folder / NativePath(name)).wstring();
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  // On failure the file stays open, locked and named, so the caller can still call RemoveName.
  if (MoveFileExW(s.path.c_str(), target.c_str(), flags) == 0) return LastWriteErrno();
  Close();  // the lock is held up to here
  return 0;
}

void NewFileInFolder::SyncFolder() const {}

std::string WrittenFileErrorText(int error) {
  if (error == EBUSY) return "the file is in use by another process";
  return std::strerror(error);
}

}  // namespace base

namespace base {

// Opens a temporary file that deletes itself when its last handle closes. Returns -1 on failure.
intptr_t OpenCapture() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // When the buffer is too small, GetTempPathW returns the size needed, so a length above MAX_PATH
  // means the folder text wasn't written.
  if (length == 0 || length > MAX_PATH) return -1;
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::wstring path = std::wstring(folder, length) + L"plyforge-capture-" +
                              std::to_wstring(random()) + L"-" + std::to_wstring(random());
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                    nullptr);
    if (file != INVALID_HANDLE_VALUE) return reinterpret_cast<intptr_t>(file);
    // Only a name collision is worth another random name; other errors would come back on each
    // attempt.
    if (GetLastError() != ERROR_FILE_EXISTS) return -1;
  }
  return -1;
}

// Reads from offset 0 by explicit offsets, wherever writing left the file pointer. The end and a
// failure both stop the loop, and what was read up to then is returned.
std::string ReadCapture(intptr_t capture) {
  std::string text;
  char buffer[4096];
  uint64_t offset = 0;
  for (;;) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (ReadFile(HandleOf(capture), buffer, sizeof buffer, &got, &at) == 0 || got == 0) break;
    text.append(buffer, got);
    offset += got;
  }
  return text;
}

intptr_t OpenBrokenPipe() {
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  if (CreatePipe(&reading, &writing, nullptr, 0) == 0) return -1;
  // With the reading end gone, writes to the returned end fail, and WriteErrnoOf turns that into
  // EPIPE.
  CloseHandle(reading);
  return reinterpret_cast<intptr_t>(writing);
}

intptr_t OpenFullDevice() { return -1; }

// Places the file pointer at `offset`, so a reader that goes on from the pointer starts there;
// zero or a negative offset leaves it at the start.
intptr_t OpenForReadingAt(const std::string& path, long offset) {
  const HANDLE file = CreateFileW(NativePath(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  if (offset > 0) {
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
  }
  return reinterpret_cast<intptr_t>(file);
}

intptr_t SocketWithBytes(const std::string&) { return -1; }

void CloseStream(intptr_t stream) {
  // Both -1, the failure value of the Open functions, and a null handle are skipped.
  if (stream != -1 && stream != 0) CloseHandle(HandleOf(stream));
}

int MakeFifo(const std::string&) { return ENOSYS; }

// Wine's kernel32 exports a function that gives the Unix path. Without it the drive is cut off and
// the slashes are turned: "C:\a\b" becomes "/a/b".
std::string PathFromTheRoot(const std::string& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName != nullptr) {
    char* name = unixName(NativePath(path).c_str());
    if (name == nullptr) return {};
    std::string text(name);
    // Wine allocates the name on the process heap, so it must be freed there, after the copy into
    // `text`.
    HeapFree(GetProcessHeap(), 0, name);
    return text;
  }
  std::string rooted = path.size() > 1 && path[1] == ':' ? path.substr(2) : path;
  for (char& c : rooted) c = c == '\\' ? '/' : c;
  return rooted;
}

}  // namespace base
