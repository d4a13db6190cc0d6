/*
 * Feeds the MD5 in as few calls as it can. Lines that end in CR LF and lie next to each other in
 * the text are gathered into one run. A line without CR LF ends the run and has "\r\n" fed after
 * it, so the digest is the same whatever breaks the file holds.
 */
#include "hashlist/joined_digest.h"

#include "hashlist/foh_format.h"

void TJoinedDigest::Add(const TListLine& line) {
  if (FRunEnd != line.Text.data()) {
    Flush();
    FRunBegin = line.Text.data();
  }
  FRunEnd = line.Text.data() + line.Text.size();
  if (line.EndsWithCrLf) {
    FRunEnd += ListLineBreak.size();
    return;
  }
  Flush();
  FMD5.Update(ListLineBreak.data(), ListLineBreak.size());
}

void TJoinedDigest::Flush() {
  if (FRunBegin != FRunEnd) FMD5.Update(FRunBegin, static_cast<std::size_t>(FRunEnd - FRunBegin));
  FRunBegin = FRunEnd = nullptr;
}

std::string TJoinedDigest::Finish() {
  Flush();
  return FMD5.Finish();
}
