#include "plyhost_fixture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenefile/scene_file.h"

extern char** environ;

namespace plyhost_test {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    offset += got;
  }
  return text;
}

// The descriptor a child's stream gets: `captured`, /dev/full, or a pipe nobody reads.
int StreamFor(StreamTarget target, int captured) {
  if (target == StreamTarget::kFullDevice) return open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (target == StreamTarget::kCaptured) return dup(captured);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  close(ends[0]);
  return ends[1];
}

Running StartProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const RunSetup& setup) {
  std::vector<std::string> environment;
  // No launches and no display: a test never starts a mail client or opens a window.
  constexpr std::string_view kDropped[] = {"PLYHOST_NO_LAUNCH=", "DISPLAY=", "WAYLAND_DISPLAY=",
                                           "QT_QPA_PLATFORM="};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    bool dropped = false;
    for (std::string_view name : kDropped) dropped = dropped || text.rfind(name, 0) == 0;
    if (!dropped) environment.emplace_back(*entry);
  }
  environment.emplace_back("PLYHOST_NO_LAUNCH=1");
  environment.insert(environment.end(), setup.extraEnvironment.begin(),
                     setup.extraEnvironment.end());

  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argvPointers;
  for (std::string& arg : argv) argvPointers.push_back(arg.data());
  argvPointers.push_back(nullptr);
  std::vector<char*> envPointers;
  for (std::string& entry : environment) envPointers.push_back(entry.data());
  envPointers.push_back(nullptr);

  Running running;
  running.out = memfd_create("plyhost-out", MFD_CLOEXEC);
  running.err = memfd_create("plyhost-err", MFD_CLOEXEC);
  if (running.out < 0 || running.err < 0) {
    ADD_FAILURE() << "memfd_create failed";
    return running;
  }
  const int childOut = StreamFor(setup.standardOutput, running.out);
  const int childErr = StreamFor(setup.standardError, running.err);
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(125);
    if (setup.umask >= 0) umask(static_cast<mode_t>(setup.umask));
    if (setup.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit),
                         static_cast<rlim_t>(setup.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (!setup.standardInput.empty()) {
      const int input = open(setup.standardInput.c_str(), O_RDONLY);
      if (input < 0 || dup2(input, STDIN_FILENO) < 0) _exit(126);
    }
    dup2(childOut, STDOUT_FILENO);
    dup2(setup.standardErrorFd >= 0 ? setup.standardErrorFd : childErr, STDERR_FILENO);
    alarm(setup.timeLimitSeconds);  // survives the exec: a hanging plyhost is ended
    execve(program.c_str(), argvPointers.data(), envPointers.data());
    _exit(127);
  }
  close(childOut);
  close(childErr);
  running.pid = child;
  return running;
}

}  // namespace

RunResult PlyhostTest::Finish(const Running& running) {
  RunResult result;
  int waitStatus = 0;
  if (running.pid < 0 || waitpid(running.pid, &waitStatus, 0) != running.pid) return result;
  result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  result.out = ReadAll(running.out);
  result.err = ReadAll(running.err);
  close(running.out);
  close(running.err);
  return result;
}

std::string SceneWithModels(int models) {
  std::string text = R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Big", "children": [)";
  for (int i = 0; i < models; ++i) {
    if (i > 0) text += ",";
    text += R"({"type": "model", "name": "M)" + std::to_string(i) +
            R"(", "properties": [{"name": "Turn", "type": "float", "keys": [[0, 1], [10, 2]]}]})";
  }
  return text + "]}}";
}

bool IsTemporaryName(const std::string& name) {
  return name.size() == 21 && name.rfind(".plyhost-", 0) == 0;
}

RunSetup WithUmask(int mask) {
  RunSetup setup;
  setup.umask = mask;
  return setup;
}

RunSetup WithFileSizeLimit(long bytes) {
  RunSetup setup;
  setup.fileSizeLimit = bytes;
  return setup;
}

RunSetup WithEnvironment(std::string entry) {
  RunSetup setup;
  setup.extraEnvironment.push_back(std::move(entry));
  return setup;
}

Paths& TestPaths() {
  static Paths paths;
  return paths;
}

PlyhostTest::PlyhostTest() {
  std::string pattern = (std::filesystem::temp_directory_path() / "plyhost-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  folder_ = pattern;
}

PlyhostTest::~PlyhostTest() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

RunResult PlyhostTest::Run(const std::vector<std::string>& args, const RunSetup& setup) const {
  return Finish(Start(args, setup));
}

Running PlyhostTest::Start(const std::vector<std::string>& args, const RunSetup& setup) const {
  return StartProgram(TestPaths().plyhost, args, folder_, setup);
}

void PlyhostTest::CopyExample(const std::string& name, const std::string& as) const {
  std::filesystem::copy_file(TestPaths().examples + "/" + name, PathOf(as.empty() ? name : as));
}

void PlyhostTest::WriteFile(const std::string& name, const std::string& text) const {
  std::ofstream(PathOf(name), std::ios::binary) << text;
}

std::string PlyhostTest::ReadFile(const std::string& name) const {
  std::ifstream file(PathOf(name), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::set<std::string> PlyhostTest::Files() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::unique_ptr<minihost::Scene> PlyhostTest::Load(const std::string& name) const {
  return minihost::LoadSceneFile(PathOf(name));
}

}  // namespace plyhost_test
