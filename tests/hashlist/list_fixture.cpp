/*
 * Builds list files byte for byte for the reader tests: a .foh list with its header, and a legacy
 * .hsh list padded to full header size, both with CR LF line ends. It also has whole-file read and
 * write helpers. The digests in the headers come from Md5Text, so a list made here passes the
 * reader's own check unless a test supplies another self digest.
 */
#include "list_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "digest/digest_stream.h"
#include "hashlist/foh_format.h"
#include "hashlist/list_ident.h"

// Feeds all the bytes in one Update call and returns the text that Finish produces.
std::string Md5Text(std::string_view bytes) {
  TDigestStream md5(daMD5);
  md5.Update(bytes.data(), bytes.size());
  return md5.Finish();
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string FohList(const TFohHeader& header, std::string_view body) {
  // An empty SelfDigest means "compute it". Tests that want a wrong or lower-case digest set one,
  // and the body is still written unchanged.
  std::string selfDigest = header.SelfDigest.empty() ? Md5Text(body) : header.SelfDigest;
  // The two empty lines end the header. The body follows them exactly as given, with no line break
  // added.
  std::string text = CrLfLines({
      std::string(FohTitleLine),
      std::string(FohIdentLine()),
      "date: " + header.Date,
      "algorithm: " + header.Algorithm,
      "folds: " + header.Folds,
      "files: " + header.Files,
      "MD5(self): " + selfDigest,
      std::string(FohSeparatorLine),
      "",
      "",
  });
  return text + std::string(body);
}

std::string HshList(const std::string& algorithm, int folds, int files, const std::vector<std::string>& body) {
  // The body checksum below covers this text exactly as written, CR LF ends included.
  std::string bodyText = CrLfLines(body);
  // The filler lines only pad the header to the size the recognition test expects; their wording
  // is not read.
  std::string text = CrLfLines({
      std::string(53, '*'),
      std::string(HshIdentLine()),
      "Created by an older tool",
      "Algorithm:" + algorithm,
      "Folders  :" + std::to_string(folds),
      "Files    :" + std::to_string(files),
      "",
      "Checksum of the body:" + Md5Text(bodyText),
      std::string(100, '-'),
      "Lines 9 to 14 are not read;",
      "they only bring the header",
      "to the size of a real list.",
      std::string(100, '-'),
      "",
  });
  return text + bodyText;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  // Binary mode lets CR LF pairs reach the test unchanged.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  // Truncates any earlier content. The stream state is checked after the write, so a failed open
  // and a failed write both throw.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}
