// Feeds arbitrary bytes to the recognition test and the reader, as a ".foh" and
// as a ".hsh" list, each once as it comes and once with its self digest made to
// match, so that the body rules are reached as often as the header rules.
// Every load must end in a result, a refusal, an assertion failure or a read
// error; afterwards painting runs, a refused list has left the tree empty, and
// every node's path lies inside the folder that holds the list. The same bytes
// are read as a coreutils or BSD tag checksum list too: a list that is not
// refused yields entries inside its folder that read back as they are written.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fake_precheck.h"
#include "filelist/assertion.h"
#include "filelist/folder_scan.h"
#include "filelist/node_path.h"
#include "filelist/tree.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/joined_digest.h"
#include "hashlist/list_file.h"
#include "hashlist/list_recognition.h"
#include "hashlist/list_text.h"
#include "hashlist/list_window.h"
#include "hashlist/standard_list.h"
#include "hashlist/standard_list_export.h"
#include "hashlist/standard_list_tree.h"

namespace {

class TFuzzWindow final : public TListWindow {
 public:
  void BringToFront() override {}
  void SetTreeLook(bool, int) override {}
};

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The folder the lists are written to, removed when the fuzzer exits.
class TScratch final {
 public:
  TScratch() {
    char pattern[] = "/tmp/veltrane-fuzz-XXXXXX";
    Require(::mkdtemp(pattern) != nullptr);
    Path = pattern;
  }
  ~TScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
};

const std::string& Scratch() {
  static const TScratch scratch;
  return scratch.Path;
}

struct TFormat {
  const char* FileName;
  std::size_t DigestLine;  // 0-based
  std::size_t DigestFrom;
  std::size_t HeaderLines;
};
constexpr TFormat Foh{"list.foh", 6, 11, 10};
constexpr TFormat Hsh{"list.hsh", 7, 21, 14};

// The same lines joined with CR LF, with the self digest that their body has.
std::string WithMatchingDigest(std::string_view bytes, const TFormat& format) {
  std::vector<std::string> lines;
  TLineCursor cursor(bytes);
  TListLine line;
  TJoinedDigest digest;
  while (cursor.Next(line)) {
    if (lines.size() >= format.HeaderLines) digest.Add(line);
    lines.emplace_back(line.Text);
  }
  if (lines.size() <= format.DigestLine) return std::string(bytes);
  std::string& digestLine = lines[format.DigestLine];
  digestLine.resize(format.DigestFrom, ' ');
  digestLine += digest.Finish();
  std::string text;
  for (const std::string& each : lines) text += each + "\r\n";
  return text;
}

bool LiesInside(const std::string& path, const std::string& folder) {
  if (path == folder) return true;
  std::string prefix = folder.ends_with('/') ? folder : folder + "/";  // the root ends in its "/"
  if (!path.starts_with(prefix)) return false;
  std::string_view rest = std::string_view(path).substr(prefix.size() - 1);
  return rest.find("/../") == std::string_view::npos && !rest.ends_with("/..") &&
         rest.find('\0') == std::string_view::npos;
}

void Load(std::string_view bytes, const TFormat& format) {
  std::string path = Scratch() + "/" + format.FileName;
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  IsHashListFile(path);

  TFileTree tree;
  TFakePrecheck precheck;
  TFuzzWindow window;
  TScanCounters counters;
  TListAlgo algo = laUnknown;
  try {
    algo = LoadHashList(tree, path, &precheck, window, counters);
  } catch (const TAssertionFailure&) {
    Require(tree.IsEmpty());
  } catch (const TListFileError&) {
    Require(tree.IsEmpty());
  }
  Require(!tree.IsPaintingSuspended());
  Require(counters.ScanFolds == 0 && counters.ScanFiles == 0);
  Require(algo == laUnknown ? tree.IsEmpty() : IsLoadableAlgo(algo) && !tree.IsEmpty());
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    const TFileNode& record = node->Data;
    Require(record.IsFile <= 1);
    std::string nodePath =
        record.Layout == nlFlat ? (record.IsFile ? NodePathFlat(tree, node) : record.Name.Text()) : NodePath(tree, node);
    Require(LiesInside(nodePath, Scratch()));
  }
  tree.Clear();
  Require(tree.IsEmpty());
}

void LoadStandard(std::string_view bytes) {
  TStandardList list;
  try {
    list = ParseStandardList(bytes, "list.sha1", laUnknown);
  } catch (const TStandardListError&) {
    return;
  }
  // CRC-32 comes only from .sfv lists, and only tag lines carry it.
  bool crc = list.Algo == laCRC32;
  Require((IsLoadableAlgo(list.Algo) || crc) && !list.Entries.empty());
  for (const TStandardEntry& entry : list.Entries) {
    Require(static_cast<int>(entry.Digest.size()) == DigestTextLength(list.Algo));
    for (TStandardFormat format : {TStandardFormat::Sum, TStandardFormat::Bsd}) {
      if (crc && format == TStandardFormat::Sum) continue;
      std::string line = StandardListLine(format, list.Algo, entry.Digest, entry.Name);
      TStandardList again = ParseStandardList(line, "list.sha1", list.Algo);
      Require(again.Entries.size() == 1 && again.Entries[0].Name == entry.Name);
    }
  }
  TFileTree tree;
  TFakePrecheck precheck;
  TFuzzWindow window;
  BuildStandardListTree(tree, list, Scratch() + "/list.sha1", precheck, window);
  Require(!tree.IsPaintingSuspended());
  // Full names (hashdeep's, .sfv's) are checked where they are; every other name stays in the list's folder.
  std::string folder = StandardListFolder(list, Scratch() + "/list.sha1");
  Require(list.Base.empty() ? folder == Scratch() : list.Base == "/");
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    const TFileNode& record = node->Data;
    Require(LiesInside(record.IsFile ? NodePathFlat(tree, node) : record.Name.Text(), folder));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const TFormat* format : {&Foh, &Hsh}) {
    Load(bytes, *format);
    Load(WithMatchingDigest(bytes, *format), *format);
  }
  LoadStandard(bytes);
  return 0;
}
