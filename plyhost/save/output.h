// Where `plyhost run` writes its result. The default name puts the pass suffix before a
// final ".json" (any case) that follows at least one character of the file name, else
// appends suffix and ".json". CheckOutputPath refuses, with PlyhostError (exit status 2),
// an output that is the input file (the same file by identity, path_facts.h, whatever the
// spelling or link), an existing one without force, one that is not a regular file or a
// link to one (even with force), or one whose folder is missing; on Windows also a device
// name and a name the file system takes for an input's (base/files.h). Paths are
// named as given (FileLabel). An input "-" is standard input, compared through fstat.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace plyhost {

std::string DefaultOutputPath(const std::string& input, std::string_view suffix);

void CheckOutputPath(const std::string& output, const std::string& input, bool force);
// The same against every input of the call; `option` (-o, --manifest) is the one whose
// `-` form the refusal of something that is not a file points to.
void CheckOutputPath(const std::string& output, std::span<const std::string> inputs, bool force,
                     std::string_view option);

// --parents: the same for an output whose folder the call makes when it is missing (the
// first existing folder above it must be a folder; the name's rules hold).
void CheckOutputInKeptFolder(const std::string& output, std::span<const std::string> inputs,
                             bool force);

// The refusal of an output that exists, without --force.
std::string OutputExistsLine(const std::string& output);

// The folder part of a path ("." when it names none) and the file name after it; on
// Windows '\\' separates too.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

}  // namespace plyhost
