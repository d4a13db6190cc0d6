/*
 * Writes a loaded hash list out in another list format. ExportHashList loads the list into a file
 * tree through the hash list reader, using a precheck that reports itself aborted so that no entry
 * is tested on disk. It then walks the tree once and writes one line per file that has a digest,
 * in coreutils, BSD, hashdeep or BagIt form. Files without a usable digest, hashdeep rows whose
 * size cannot be found, and folders with nothing in them come back in the result rather than in
 * the output.
 */
#include "hashlist/standard_list_export.h"

#include <ostream>
#include <unordered_set>

#include "filelist/disk_test.h"
#include "filelist/folder_scan.h"
#include "filelist/node_path.h"
#include "filelist/precheck_view.h"
#include "filelist/tree.h"
#include "hashlist/bagit_bag.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/hashdeep_list.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"
#include "hashlist/list_window.h"
#include "hashlist/standard_algo.h"

namespace {

// The reader tests every entry on disk until the user aborts the precheck; an
// export needs nothing of the disk, so this precheck counts as aborted from
// the start. Its notices are the refusals of the list.
class TNoDiskPrecheck final : public TPrecheckView, public TListWindow {
 public:
  explicit TNoDiskPrecheck(TMessageBox& messages) : FMessages(messages) {}
  void PumpEvents() override {}
  void SetProgress(int, int) override {}
  bool Aborted() const override { return true; }
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    return FMessages.ShowMessageBox(text, caption, flags);
  }
  void BringToFront() override {}
  void SetTreeLook(bool, int) override {}

 private:
  TMessageBox& FMessages;
};

std::string Escaped(const std::string& name) {
  std::string escaped;
  for (char c : name) {
    // Only backslash, LF and CR are escaped; the reader also knows "\t" and "\xHH", but those are
    // never written here.
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The path below `base`, which every entry of a list lies in.
std::string RelativeTo(const std::string& base, const std::string& path) {
  // The base "/" has no separator after it, so only one byte is skipped; any other base is skipped
  // together with its '/'. With base "/home/a", "/home/a/x/y" gives "x/y". A path no longer than
  // the skip comes back whole.
  std::size_t skip = base == "/" ? 1 : base.size() + 1;
  return path.size() > skip ? path.substr(skip) : path;
}

// A flat list's folders that hold an entry, each folder an entry lies in, up to the list's folder.
std::unordered_set<std::string> FlatFoldersHoldingEntries(const TFileTree& tree) {
  std::unordered_set<std::string> holding;
  TFlatPaths flat(tree);
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->Data.Layout != nlFlat) continue;
    // A flat file's path comes from TFlatPaths, while a flat folder's node holds its full path as
    // its name.
    std::string path = node->Data.IsFile == 1 ? flat.PathOf(node) : node->Data.Name.Text();
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos; slash = path.rfind('/')) {
      // Each pass cuts off the last part, so "/r/a/b/f" adds "/r/a/b", "/r/a", "/r" and then "/",
      // where the loop stops. When a folder is already in the set, its parents went in with it, so
      // the walk stops early.
      path.resize(slash == 0 ? 1 : slash);                     // "/" keeps its delimiter
      if (!holding.insert(path).second || path == "/") break;  // its own folders are in already
    }
  }
  return holding;
}

std::string FolderShown(const std::string& base, const std::string& path) {
  return path == base ? "./" : RelativeTo(base, path) + "/";
}

}  // namespace

std::string StandardListLine(TStandardFormat format, TListAlgo algo, const std::string& digest,
                             const std::string& name) {
  // coreutils writes small letters; either case is read back.
  std::string hex = LowerText(digest);
  bool escape = name.find_first_of("\\\n\r") != std::string::npos;
  std::string shown = escape ? Escaped(name) : name;
  std::string line = escape ? "\\" : "";
  if (format == TStandardFormat::Bsd) {
    // The BSD tag is the table's folded tag, such as "SHA256" or "RMD160".
    line += std::string(StandardTagOf(algo)) + " (" + shown + ") = " + hex;
  } else {
    line += hex + "  " + shown;
  }
  return line;
}

TExportResult ExportHashList(const std::string& listPath, TStandardFormat format, std::ostream& out,
                             TMessageBox& messages) {
  TExportResult result;
  TFileTree tree;
  TScanCounters counters;
  TNoDiskPrecheck precheck(messages);
  // The precheck object serves as both the precheck view and the window. laUnknown means the load
  // failed or was refused, and nothing has been written.
  result.Algo = LoadHashList(tree, listPath, &precheck, precheck, counters);
  if (result.Algo == laUnknown) return result;
  std::string base = ListFolderOf(listPath);
  // The hashdeep header goes out before any row, and only for an algorithm with a hashdeep column;
  // any other algorithm writes nothing and returns laUnknown.
  if (format == TStandardFormat::Hashdeep) {
    if (HashdeepColumnOf(result.Algo).empty()) {
      messages.ShowMessageBox("hashdeep computes no " + std::string(StandardTagOf(result.Algo)) +
                                  " digests, so it could not audit with this list; its digests are MD5, SHA-1, "
                                  "SHA-256, Whirlpool and Tiger",
                              "Information", 0);
      result.Algo = laUnknown;
      return result;
    }
    out << HashdeepHeader(result.Algo, base);
  }
  // BagIt has no header to write; this check only refuses algorithms that have no manifest name,
  // before any line is written.
  if (format == TStandardFormat::BagIt && BagManifestName(result.Algo).empty()) {
    messages.ShowMessageBox("A BagIt manifest holds no " + std::string(StandardTagOf(result.Algo)) +
                                " digests; a bag's are MD5, SHA-1, SHA-256 or SHA-512",
                            "Information", 0);
    result.Algo = laUnknown;
    return result;
  }
  // Folders holding entries are gathered once before the walk, because a flat folder node has no
  // children to count.
  std::unordered_set<std::string> holding = FlatFoldersHoldingEntries(tree);
  TFlatPaths flat(tree);
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    const TFileNode& record = node->Data;
    bool isFlat = record.Layout == nlFlat;
    if (record.IsFile != 1) {
      // A tree folder counts as empty when it has no child nodes, and a flat folder when no file
      // lies below it.
      bool holdsNothing = isFlat ? !holding.contains(record.Name) : node->ChildCount() == 0;
      if (holdsNothing) result.EmptyFolders.push_back(FolderShown(base, isFlat ? record.Name.Text() : NodePath(tree, node)));
      continue;
    }
    std::string name = RelativeTo(base, isFlat ? flat.PathOf(node) : NodePath(tree, node));
    // A digest that is empty or begins with '-' is not written; the file's name goes to LeftOut
    // instead.
    if (record.Digest.empty() || record.Digest.front() == '-') {
      result.LeftOut.push_back(std::move(name));
      continue;
    }
    if (format == TStandardFormat::Hashdeep) {
      // Full names, as hashdeep writes them, so its audit matches them from any working folder.
      std::string full = JoinPath(base, name);
      // A negative recorded size sends the export to the disk for the size. When that also comes
      // back negative, the row is skipped and its name goes to SizeUnknown.
      std::int64_t size = record.Size >= 0 ? record.Size : FileSizeOf(full);
      if (size < 0) {
        result.SizeUnknown.push_back(std::move(name));
        continue;
      }
      out << HashdeepRow(size, record.Digest, full) << "\n";
    } else if (format == TStandardFormat::BagIt) {
      out << BagManifestLine(record.Digest.Text(), name) << "\n";
    } else {
      out << StandardListLine(format, result.Algo, record.Digest, name) << "\n";
    }
    // Written counts only the lines sent to `out`, not left-out files, files of unknown size or
    // empty folders.
    ++result.Written;
  }
  return result;
}
