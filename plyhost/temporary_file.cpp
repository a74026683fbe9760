#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <string_view>

#include "base/files.h"
#include "plyhost/cli/fault_switches.h"
#include "plyhost/signals.h"
#include "plyhost/temporary_file.h"

namespace plyhost {

struct TemporaryFile::State {
  base::NewFileInFolder file;
};

namespace {

constexpr int kAttempts = 64;
constexpr std::string_view kPrefix = ".plyhost-";
constexpr size_t kRandomLength = 8;
constexpr size_t kCheckLength = 4;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Every document plyhost saves is a JSON object whose first field is its format.
constexpr std::string_view kDocumentStart = "\"format\": \"plyforge-";

// The check letters of a name's random part: a keyed FNV-1a hash, so a name someone made
// up has one chance in 62^4 of passing for plyhost's.
std::string CheckOf(std::string_view random) {
  uint64_t hash = 0xcbf29ce484222325u;
  auto mix = [&hash](std::string_view bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3u;
  };
  mix("plyhost temporary file ");
  mix(random);
  std::string check;
  for (size_t i = 0; i < kCheckLength; ++i) {
    check += kAlphabet[static_cast<size_t>(hash % kAlphabet.size())];  // below 62
    hash /= kAlphabet.size();
  }
  return check;
}

}  // namespace

std::string RandomTemporaryFileName() {
  // The system's random source (getrandom, or rand_s on Windows), not a seeded engine:
  // two runs started at once must not pick one name.
  static std::random_device source;
  std::uniform_int_distribution<size_t> letter(0, kAlphabet.size() - 1);
  std::string random;
  for (size_t i = 0; i < kRandomLength; ++i) random += kAlphabet[letter(source)];
  return std::string(kPrefix) + random + CheckOf(random);
}

bool IsTemporaryFileName(const std::string& name) {
  if (name.size() != kPrefix.size() + kRandomLength + kCheckLength || name.rfind(kPrefix, 0) != 0) {
    return false;
  }
  if (name.find_first_not_of(kAlphabet, kPrefix.size()) != std::string::npos) return false;
  const std::string_view random = std::string_view(name).substr(kPrefix.size(), kRandomLength);
  return name.compare(kPrefix.size() + kRandomLength, kCheckLength, CheckOf(random)) == 0;
}

bool StartsAsTemporaryFile(std::string_view head, bool whole) {
  if (head.empty()) return whole;
  if (head.front() != '{') return false;
  const size_t field = head.find_first_not_of(" \t\r\n", 1);
  if (field == std::string_view::npos) return whole;
  const std::string_view rest = head.substr(field);
  if (rest.size() >= kDocumentStart.size()) return rest.substr(0, kDocumentStart.size()) == kDocumentStart;
  return whole && kDocumentStart.substr(0, rest.size()) == rest;
}

bool FirstSweepOf(const std::string& folderKey, const std::string& folder) {
  static std::mutex lock;
  static std::set<std::string> swept;
  const std::lock_guard<std::mutex> held(lock);
  const bool first = swept.insert(folderKey).second;
  if (first && kFaultSwitchesCompiledIn && std::getenv("PLYHOST_TRACE_SWEEPS") != nullptr) {
    std::fprintf(stderr, "plyhost: trace: sweep %s\n", folder.c_str());
  }
  return first;
}

namespace {

bool IsLeftHead(std::string_view head, bool whole) { return StartsAsTemporaryFile(head, whole); }

// Removes the file unless it was moved, then closes it (after the removal: the lock keeps
// other runs' sweeps away until then).
void Remove(base::NewFileInFolder& file) {
  if (file.Named()) {
    TerminationBlock block;
    file.RemoveName();
    ForgetOnTermination();
  }
  file.Close();
}

}  // namespace

std::string SaveErrorText(int error) { return base::WrittenFileErrorText(error); }

TemporaryFile::TemporaryFile() : state_(std::make_unique<State>()) {}

TemporaryFile::~TemporaryFile() { Remove(state_->file); }

int TemporaryFile::Create(const std::string& folder) {
  base::NewFileInFolder& file = state_->file;
  if (const int error = file.OpenFolder(folder)) return error;
  const std::optional<std::string> key = file.FolderKey();
  if (key && FirstSweepOf(*key, folder)) {
    file.RemoveLeftFiles({kPrefix, IsTemporaryFileName, IsLeftHead, kTemporaryFileHeadBytes});
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    {
      TerminationBlock block;
      const int error = file.Create(RandomTemporaryFileName());
      if (error == EEXIST) continue;
      if (error != 0) return error;
      RunOnTermination(base::NewFileInFolder::RemoveNameOf, &file);
    }
    // Another run's sweep may have taken the new file between its creation and the lock;
    // that run removes it, and this one starts again with another name.
    if (file.LockAndStillNamed()) return 0;
    TerminationBlock block;
    ForgetOnTermination();
    file.Close();
  }
  return EEXIST;
}

int TemporaryFile::Write(const char* data, size_t size, size_t& written) {
  return state_->file.Write(data, size, written);
}

int TemporaryFile::TakePermissionsOf(const std::string& output) {
  return state_->file.TakePermissionsOf(output);
}

int TemporaryFile::Sync() { return state_->file.Sync(); }

int TemporaryFile::MoveTo(const std::string& name, bool replace) {
  base::NewFileInFolder& file = state_->file;
  if (const int refused = file.CheckMoveTo(name, replace)) return refused;
  TerminationBlock block;
  // Ended meanwhile (a worker whose parent is gone, say): the file is removed, not moved.
  if (block.Requested()) return EINTR;
  if (const int error = file.MoveTo(name, replace)) return error;
  ForgetOnTermination();
  return 0;
}

void TemporaryFile::SyncFolder() const { state_->file.SyncFolder(); }

}  // namespace plyhost
