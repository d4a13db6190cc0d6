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

// More than any header takes: eight short lines, a date, counts and a digest.
constexpr std::size_t HeaderRoom = 512;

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
  for (; node != root; node = node->Parent()) {
    if (const TTreeNode* sibling = tree.GetNextSibling(node)) return sibling;
  }
  return nullptr;
}

TEntryCounts CountSubtree(const TFileTree& tree, const TTreeNode* top) {
  TEntryCounts counts;
  for (const TTreeNode* node = top; node; node = NextBelow(tree, node, top, true)) {
    ++(node->Data.IsFile == 1 ? counts.Files : counts.Folds);
  }
  return counts;
}

std::size_t BodyLineSize(const TFileNode& record, std::size_t nameSize) {
  std::size_t size = 1 + FohDepthDigits + FohNameMark.size() + nameSize + ListLineBreak.size();
  return record.IsFile == 1 ? size + FohSizeDigits + record.Digest.size() : size;
}

void AppendBodyLine(std::string& body, const TFileNode& record, std::string_view name) {
  bool isFile = record.IsFile == 1;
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

TComposedList ComposeHashList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                              std::string_view rootPath, const TListDate& date) {
  Require(tree.IsRoot(root), "Unit2", 478);
  TComposedList list;
  bool isFile = root->Data.IsFile == 1;
  list.ListPath = ListPathOf(rootPath, isFile);
  TEntryCounts counts{root->Data.FoldCount, root->Data.FileCount};

  std::string rootName = RootBodyName(rootPath);
  if (!IsListableName(rootName)) {
    // A single file's list names the file, so without its name there is no list.
    // A folder's list never reads its root's name back; a stand-in will do.
    if (isFile) {
      list.LeftOut.push_back(NormalisePath(rootPath));
      return list;
    }
    rootName = ShownName(rootName);
  }

  // The list of a large tree is the largest block the program holds: it is
  // made once, at its final size, with room for the header in front, which
  // is put there when the body's digest is known.
  std::size_t bodySize = BodyLineSize(root->Data, rootName.size());
  for (const TTreeNode* node = NextBelow(tree, root, root, true); node; node = NextBelow(tree, node, root, true)) {
    bodySize += BodyLineSize(node->Data, node->Data.Name.size());
  }
  std::string& text = list.Text;
  text.reserve(HeaderRoom + bodySize);
  AppendBodyLine(text, root->Data, rootName);
  const TTreeNode* node = NextBelow(tree, root, root, true);
  while (node) {
    bool listable = IsListableName(node->Data.Name);
    if (listable) {
      AppendBodyLine(text, node->Data, node->Data.Name);
    } else {
      list.LeftOut.push_back(NodePath(tree, node));
      TEntryCounts gone = CountSubtree(tree, node);
      counts.Folds -= gone.Folds;
      counts.Files -= gone.Files;
    }
    node = NextBelow(tree, node, root, listable);
  }

  TDigestStream md5(daMD5);
  md5.Update(text.data(), text.size());
  text.insert(0, ComposeHeader(algorithmName, counts, md5.Finish(), date));
  return list;
}
