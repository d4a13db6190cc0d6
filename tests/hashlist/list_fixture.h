#pragma once
// Hand-made hash lists and the ports the hash list layer talks through, for
// tests and for the fuzz corpus.

#include <string>
#include <string_view>
#include <vector>

#include "hashlist/list_date.h"
#include "hashlist/list_window.h"

// Always the same day, so a written list can be compared byte for byte.
class TFixedDate final : public TDateSource {
 public:
  explicit TFixedDate(TListDate date) : FDate(date) {}
  TListDate Today() const override { return FDate; }

 private:
  TListDate FDate;
};

class TFakeListWindow final : public TListWindow {
 public:
  void BringToFront() override { ++Fronts; }
  void SetTreeLook(bool showTreeLines, int indent) override {
    TreeLines = showTreeLines;
    Indent = indent;
  }

  int Fronts = 0;
  bool TreeLines = false;
  int Indent = -1;
};

std::string Md5Text(std::string_view bytes);

// Lines joined with CR LF, the last one included.
std::string CrLfLines(const std::vector<std::string>& lines);

// A ".foh" list around `body` (the bytes from line 11 on, as they stand). The
// self digest is the MD5 of the body unless one is given.
struct TFohHeader {
  std::string Algorithm = "MD5";
  std::string Folds = "0";
  std::string Files = "0";
  std::string SelfDigest;  // empty: computed
  std::string Date = "2014-3-7";
};
std::string FohList(const TFohHeader& header, std::string_view body);

// A legacy ".hsh" list with the given body lines, padded to the size that the
// recognition test asks of a list.
std::string HshList(const std::string& algorithm, int folds, int files, const std::vector<std::string>& body);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, std::string_view bytes);
