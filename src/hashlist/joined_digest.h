#pragma once
// The self digest of a list body: MD5 over its lines as if each ended in CR LF,
// whatever line breaks the file really holds.

#include <string>

#include "digest/digest_stream.h"
#include "hashlist/list_text.h"

class TJoinedDigest final {
 public:
  TJoinedDigest() : FMD5(daMD5) {}

  // Lines must come in order and from one text.
  void Add(const TListLine& line);
  // Upper-case hexadecimal.
  std::string Finish();

 private:
  void Flush();

  TDigestStream FMD5;
  // Lines that already end in CR LF stand as they are in the text, so a run of
  // them is fed as one block.
  const char* FRunBegin = nullptr;
  const char* FRunEnd = nullptr;
};
