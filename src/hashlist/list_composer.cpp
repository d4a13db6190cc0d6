/*
 * Composes a .foh list in two passes over the same pre-order walk. The constructor runs WalkBody
 * once with a sink that only feeds MD5, collecting the nodes whose names cannot be listed. It
 * subtracts their subtrees from the tree's counts, and those counts and the digest make the
 * header. Write then hands the header and a second walk to the caller's sink in blocks of about
 * BlockSize. Both walks skip the same nodes, so the header's digest matches the body written,
 * provided the tree does not change between them.
 */
#include "hashlist/list_composer.h"

#include "digest/digest_stream.h"
#include "filelist/assertion.h"
#include "filelist/node_path.h"
#include "filelist/tree.h"
#include "hashlist/foh_format.h"
#include "hashlist/list_ident.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"

namespace {

// Blocks of about this size go to the digest and to the file.
constexpr std::size_t BlockSize = 64 * 1024;

struct TEntryCounts {
  std::int32_t Folds = 0;
  std::int32_t Files = 0;
};

// The next node in pre-order that still lies below `root`; with `enter` false the
// children of `node` are passed over.
const TTreeNode* NextBelow(const TFileTree& tree, const TTreeNode* node, const TTreeNode* root, bool enter) {
  if (enter) {
    if (const TTreeNode* child = tree.GetFirstChild(node)) return child;
  }
  // Climbs toward `root` taking the first next sibling found; `root`'s own siblings are never
  // looked at, so the walk stays inside the subtree and ends with nullptr.
  for (; node != root; node = node->Parent()) {
    if (const TTreeNode* sibling = tree.GetNextSibling(node)) return sibling;
  }
  return nullptr;
}

TEntryCounts CountSubtree(const TFileTree& tree, const TTreeNode* top) {
  TEntryCounts counts;
  // `top` itself is counted, so a left-out folder takes away itself and everything below it.
  for (const TTreeNode* node = top; node; node = NextBelow(tree, node, top, true)) {
    ++(node->Data.IsFile == 1 ? counts.Files : counts.Folds);
  }
  return counts;
}

void AppendBodyLine(std::string& body, const TFileNode& record, std::string_view name) {
  bool isFile = record.IsFile == 1;
  // Each line holds the kind mark and the depth in hex, then for files the size and digest, then
  // the name mark, the name and CR LF.
  body.push_back(isFile ? FohFileKind : FohFolderKind);
  AppendHex(body, record.Depth, FohDepthDigits);
  if (isFile) {
    AppendHex(body, static_cast<std::uint64_t>(record.Size), FohSizeDigits);
    body += record.Digest;
  }
  body += FohNameMark;
  body += name;
  body += ListLineBreak;
}

void AppendHeaderLine(std::string& header, std::string_view prefix, std::string_view value) {
  header += prefix;
  header += value;
  header += ListLineBreak;
}

std::string ComposeHeader(std::string_view algorithmName, TEntryCounts counts, std::string_view selfDigest,
                          const TListDate& date) {
  std::string header;
  AppendHeaderLine(header, FohTitleLine, "");
  AppendHeaderLine(header, FohIdentLine(), "");
  AppendHeaderLine(header, FohDatePrefix,
                   std::to_string(date.Year) + "-" + std::to_string(date.Month) + "-" + std::to_string(date.Day));
  AppendHeaderLine(header, FohAlgorithmPrefix, algorithmName);
  AppendHeaderLine(header, FohFoldsPrefix, std::to_string(counts.Folds));
  AppendHeaderLine(header, FohFilesPrefix, std::to_string(counts.Files));
  AppendHeaderLine(header, FohSelfDigestPrefix, selfDigest);
  AppendHeaderLine(header, FohSeparatorLine, "");
  header += ListLineBreak;  // the two empty lines that end the header
  header += ListLineBreak;
  return header;
}

}  // namespace

TListComposition::TListComposition(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                                   std::string_view rootPath, const TListDate& date)
    : FTree(tree), FRoot(root) {
  // Only a top-level node of the tree may be a root.
  Require(tree.IsRoot(root), "Unit2", 478);
  bool isFile = root->Data.IsFile == 1;
  FOutline.ListPath = ListPathOf(rootPath, isFile);
  FRootName = RootBodyName(rootPath);
  if (!IsListableName(FRootName)) {
    // A single file's list names the file, so without its name there is no list.
    // A folder's list never reads its root's name back; a stand-in will do.
    if (isFile) {
      // FHeader stays empty, so HasText is false and Write hands out nothing.
      FOutline.LeftOut.push_back(NormalisePath(rootPath));
      return;
    }
    // A folder root whose name cannot be listed is written under its ShownName form.
    FRootName = ShownName(FRootName);
  }
  TDigestStream md5(daMD5);
  std::vector<const TTreeNode*> leftOut;
  WalkBody(
      [&md5](std::string_view block) {
        md5.Update(block.data(), block.size());
        return true;
      },
      &leftOut);
  // Starts from the tree's counts for the root; each left-out node's whole subtree is subtracted,
  // as none of its lines appear in the body.
  TEntryCounts counts{tree.CountsOf(root).FoldCount, tree.CountsOf(root).FileCount};
  for (const TTreeNode* node : leftOut) {
    FOutline.LeftOut.push_back(NodePath(tree, node));
    TEntryCounts gone = CountSubtree(tree, node);
    counts.Folds -= gone.Folds;
    counts.Files -= gone.Files;
  }
  FHeader = ComposeHeader(algorithmName, counts, md5.Finish(), date);
}

bool TListComposition::WalkBody(const TTextSink& put, std::vector<const TTreeNode*>* leftOut) const {
  std::string block;
  block.reserve(BlockSize + 1024);
  // Hands over the block only once it holds `atLeast` bytes; the final flushed(1) sends whatever
  // is left, and an empty block sends nothing.
  auto flushed = [&put, &block](std::size_t atLeast) {
    if (block.size() < atLeast) return true;
    bool going = put(block);
    block.clear();
    return going;
  };
  AppendBodyLine(block, FRoot->Data, FRootName);
  // The root's line is already in the block, so the walk starts at its first child.
  const TTreeNode* node = NextBelow(FTree, FRoot, FRoot, true);
  while (node) {
    bool listable = IsListableName(node->Data.Name);
    if (listable) {
      AppendBodyLine(block, node->Data, node->Data.Name);
      if (!flushed(BlockSize)) return false;
    } else if (leftOut) {
      leftOut->push_back(node);
    }
    // Passing `listable` as `enter` skips the children of a folder that is left out, so they are
    // neither written nor collected; CountSubtree accounts for them instead.
    node = NextBelow(FTree, node, FRoot, listable);
  }
  return flushed(1);
}

bool TListComposition::Write(const TTextSink& put) const {
  if (!HasText()) return true;
  // The header goes first as a block of its own, and a false from `put` stops all later output.
  return put(FHeader) && WalkBody(put, nullptr);
}

TComposedList ComposeHashList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                              std::string_view rootPath, const TListDate& date) {
  TListComposition composition(tree, root, algorithmName, rootPath, date);
  TComposedList list = composition.Outline();
  // This sink never refuses, so the result of Write is not needed; every block lands in Text.
  composition.Write([&list](std::string_view block) {
    list.Text += block;
    return true;
  });
  return list;
}
