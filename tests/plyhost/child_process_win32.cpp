// Windows: plyhost.exe started with CreateProcessW (its words quoted as CommandLineToArgvW
// reads them), standard output and error into two files of a folder of their own, the
// process ended when it outlives its time limit.
#include <windows.h>

#include <fstream>
#include <random>
#include <sstream>

#include "plyhost_fixture.h"
#include "base/process.h"

namespace plyhost_test {
namespace {

// Goes through NativePath because a path's native form on Windows is already the wide string the W
// functions take.
std::wstring Wide(const std::string& utf8) { return NativePath(utf8).wstring(); }


// Opens an empty file whose handle a child may inherit; without TRUE in the attributes the child
// would not get it, even though CreateProcessW is told to pass handles on. Failure shows as
// INVALID_HANDLE_VALUE.
HANDLE InheritableFile(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A file the child reads as its standard input.
HANDLE InheritableInput(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // OPEN_EXISTING: a missing input file gives INVALID_HANDLE_VALUE instead of a new empty file.
  return CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A pipe whose reading end is closed at once: every write fails.
HANDLE ClosedPipe() {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  if (CreatePipe(&reading, &writing, &inherit, 0) == 0) return INVALID_HANDLE_VALUE;
  // Both ends are inheritable, so this one must be closed before the child starts; a copy in the
  // child would count as a reader and its writes would succeed.
  CloseHandle(reading);
  return writing;
}

// Binary mode keeps line ends as the child wrote them. A file that was not created, as for a
// stream sent to ClosedPipe, reads as empty text.
std::string ReadBack(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The environment block: this process's, PLYHOST_NO_LAUNCH=1 and the setup's entries,
// which replace (or, without a value, remove) this process's of their names.
std::wstring EnvironmentBlock(const RunSetup& setup) {
  std::vector<std::wstring> replaced = {L"PLYHOST_NO_LAUNCH="};
  for (const std::string& entry : setup.extraEnvironment) {
    replaced.push_back(Wide(entry.substr(0, entry.find('='))) + L"=");
  }
  std::wstring block;
  wchar_t* own = GetEnvironmentStringsW();
  // Steps over an entry and its NUL at a time; an empty entry is the end of the block.
  for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
    bool drop = false;
    for (const std::wstring& name : replaced) {
      // Compares without regard to case, as Windows does for variable names: an entry "PATH=x"
      // also replaces an inherited "Path=". The '=' in the name keeps a longer name with the same
      // beginning.
      drop = drop || _wcsnicmp(entry, name.c_str(), name.size()) == 0;
    }
    if (drop) continue;
    block += entry;
    // Added on its own, since appending a C string leaves out its closing NUL.
    block += L'\0';
  }
  FreeEnvironmentStringsW(own);
  block += L"PLYHOST_NO_LAUNCH=1";
  block += L'\0';
  for (const std::string& entry : setup.extraEnvironment) {
    if (entry.find('=') == std::string::npos) continue;
    block += Wide(entry);
    block += L'\0';
  }
  return block + L'\0';
}

}  // namespace

Running StartProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const RunSetup& setup) {
  Running running;
  std::random_device random;
  // A random number in the name keeps runs at the same time out of each other's files.
  const std::filesystem::path outputs =
      std::filesystem::temp_directory_path() / ("plyhost-streams-" + std::to_string(random()));
  std::filesystem::create_directories(outputs);
  // FinishProgram finds the output files, and the folder to remove, by this text alone.
  running.outputFolder = Utf8(outputs);
  if (setup.standardOutput == StreamTarget::kFullDevice ||
      setup.standardError == StreamTarget::kFullDevice) {
    ADD_FAILURE() << "Windows has no full device";
    return running;
  }
  if (setup.standardOutput == StreamTarget::kClosed || setup.standardError == StreamTarget::kClosed ||
      setup.standardInputClosed || setup.standardInputOnSocket) {
    ADD_FAILURE() << "closed descriptors and sockets as standard input are POSIX's";
    return running;
  }
  // Closed streams and the full device were turned away above, so what is not captured here is the
  // pipe without a reader.
  HANDLE out = setup.standardOutput == StreamTarget::kCaptured ? InheritableFile(outputs / L"out")
                                                               : ClosedPipe();
  HANDLE err = setup.standardError == StreamTarget::kCaptured ? InheritableFile(outputs / L"err")
                                                              : ClosedPipe();
  HANDLE in = setup.standardInput.empty() ? GetStdHandle(STD_INPUT_HANDLE)
                                          : InheritableInput(setup.standardInput);
  // The inherited handle shares its file position with this one, so the child starts reading at
  // the offset.
  if (!setup.standardInput.empty() && setup.standardInputOffset > 0) {
    LARGE_INTEGER offset{};
    offset.QuadPart = setup.standardInputOffset;
    SetFilePointerEx(in, offset, nullptr, FILE_BEGIN);
  }
  // The program is the first word of the line, as its argv[0]. The line stays in a variable of its
  // own because CreateProcessW needs a buffer it may write to.
  std::wstring commandLine = base::QuotedCommandLineWord(Wide(program));
  for (const std::string& arg : args) commandLine += L" " + base::QuotedCommandLineWord(Wide(arg));
  std::wstring environment = EnvironmentBlock(setup);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  BOOL started = FALSE;
  // Under load wine now and then fails a start with ERROR_INTERNAL_ERROR; a retry starts it.
  for (int attempt = 0; attempt < 5 && started == 0; ++attempt) {
    if (attempt > 0) Sleep(200);
    started = CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT, environment.data(), Wide(folder).c_str(),
                             &startup, &process);
    if (started == 0 && GetLastError() != ERROR_INTERNAL_ERROR) break;
  }
  // The child holds its own copies by now. The input is closed just when it was opened here:
  // otherwise it is this process's own standard input.
  CloseHandle(out);
  CloseHandle(err);
  if (!setup.standardInput.empty()) CloseHandle(in);
  if (started == 0) {
    ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
    return running;
  }
  CloseHandle(process.hThread);
  running.pid = static_cast<int>(process.dwProcessId);
  // The process handle stays open, for FinishProgram to wait on, ask for the exit code and close.
  running.process = reinterpret_cast<intptr_t>(process.hProcess);
  running.timeLimitSeconds = setup.timeLimitSeconds;
  return running;
}

RunResult FinishProgram(const Running& running) {
  RunResult result;
  if (running.process == -1) return result;
  HANDLE process = reinterpret_cast<HANDLE>(running.process);
  // Seconds to milliseconds: 10 becomes 10000. The time runs from this call, where the POSIX alarm
  // runs from just before the exec.
  const DWORD limit = static_cast<DWORD>(running.timeLimitSeconds) * 1000;
  if (WaitForSingleObject(process, limit) != WAIT_OBJECT_0) {
    TerminateProcess(process, 128 + 14);  // as the POSIX side's SIGALRM
    // TerminateProcess returns before the process is gone; without this wait the exit code could
    // still read as running and the output files could still be open.
    WaitForSingleObject(process, INFINITE);
  }
  DWORD status = 0;
  GetExitCodeProcess(process, &status);
  CloseHandle(process);
  result.status = static_cast<int>(status);
  const std::filesystem::path outputs = NativePath(running.outputFolder);
  result.out = ReadBack(outputs / L"out");
  result.err = ReadBack(outputs / L"err");
  std::error_code ignored;
  // With an error_code a folder that cannot be removed does not throw, and the result is still
  // returned.
  std::filesystem::remove_all(outputs, ignored);
  return result;
}

// Gives an errno value like the POSIX side, where 0 means the FIFO was made.
int MakeFifo(const std::string&) { return ENOSYS; }

std::filesystem::path NativePath(const std::string& utf8) {
  // A path made from a plain std::string would be read in the system's code page; char8_t text is
  // taken as UTF-8.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Under wine, kernel32 exports a function that gives the Unix path, in memory the caller frees
// from the process heap. Without it the drive is cut off and the slashes are turned: C:\tmp\a
// becomes /tmp/a, which leads to the same file while C: is the current drive.
std::string PathFromTheRoot(const std::string& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName != nullptr) {
    char* name = unixName(Wide(path).c_str());
    if (name == nullptr) return {};
    std::string text(name);
    HeapFree(GetProcessHeap(), 0, name);
    return text;
  }
  std::string rooted = path.size() > 1 && path[1] == ':' ? path.substr(2) : path;
  for (char& c : rooted) c = c == '\\' ? '/' : c;
  return rooted;
}

}  // namespace plyhost_test
