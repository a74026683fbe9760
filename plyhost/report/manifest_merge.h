// Putting the manifest parts of a sharded `plyhost run` call back together. Each part is
// the manifest of one shard (`--shard K/N`): besides the items it ran it names its shard,
// the call's item count and the call's digest, and every item carries its index in the
// call. MergeManifestParts checks that the parts are of one call, that no index is in two
// parts and (unless partial) that every index is there, then gives the manifest one
// unsharded run of the call would have written: its items in call order, without the
// shard fields. Refusals are PlyhostError with exit status 2 naming the part, the parts
// or the missing indexes.
#pragma once

#include <string>
#include <vector>

namespace plyhost {

struct ManifestPart {
  std::string label;  // the part's name as given, for messages
  std::string text;   // its whole content
};

struct MergedManifest {
  std::string text;
  int status = 0;  // the run's rule over the merged items (item_outcome.h CallStatus)
};

MergedManifest MergeManifestParts(const std::vector<ManifestPart>& parts, bool partial);

}  // namespace plyhost
