// base_digest's SHA-256 against the published test vectors, whole and fed in pieces.
#include <gtest/gtest.h>

#include <string>

#include "base/digest.h"

namespace {

struct Vector {
  std::string bytes;
  const char* hex;
};

// The inputs range from no bytes at all to a million, which run through many 64-byte blocks.
const Vector kVectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, GivesThePublishedDigests) {
  for (const Vector& vector : kVectors) {
    base::Sha256 digest;
    digest.Add(vector.bytes);
    EXPECT_EQ(digest.FinishHex(), vector.hex) << vector.bytes.size() << " bytes";
  }
}

TEST(Sha256, BytesAddedInPiecesGiveTheDigestOfTheWhole) {
  for (const Vector& vector : kVectors) {
    base::Sha256 digest;
    const std::string& bytes = vector.bytes;
    // Pieces grow as 1, 4, 13, 40 and so on, so in the longest text block edges fall inside
    // pieces. The 56-byte text goes in as 1, 4, 13 and the remaining 38, since substr stops at the
    // end.
    for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 3 + 1) {
      digest.Add(std::string_view(bytes).substr(at, piece));
    }
    // An empty piece must leave the digest unchanged; for the empty vector it is the only Add, as
    // the loop does not run.
    digest.Add({});
    EXPECT_EQ(digest.FinishHex(), vector.hex) << bytes.size() << " bytes";
  }
}

}  // namespace
