/*
 * Answers questions about paths with the stat family. EntryAt uses lstat, so it alone can report
 * kLink; the other path lookups follow links with stat. Two paths are one file when device and
 * inode both match, as an inode number is unique only within its device.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/path_facts.h"

namespace plyhost {
namespace {

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISDIR(mode)) return EntryKind::kFolder;
  if (S_ISLNK(mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

}  // namespace

EntryFacts EntryAt(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    // Plain absence (ENOENT) leaves the error empty; another failure, such as EACCES, is kNone too
    // but carries its reason.
    return {EntryKind::kNone, errno == ENOENT ? std::string() : std::strerror(errno)};
  }
  return {KindOf(info.st_mode), {}};
}

EntryKind KindReached(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? KindOf(info.st_mode) : EntryKind::kNone;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<std::string> IdentityText(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  // Device 5 and inode 12 give 5:12; the colon keeps them apart from 51 and 2.
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

bool SameFileAsStandardInput(const std::string& path) {
  struct stat file {};
  struct stat input {};
  return stat(path.c_str(), &file) == 0 && fstat(0, &input) == 0 && file.st_dev == input.st_dev &&
         file.st_ino == input.st_ino;
}

}  // namespace plyhost
