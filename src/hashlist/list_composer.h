#pragma once
// A ".foh" list of one root: the body in pre-order with its self digest, and
// the header. The list is composed as it is written: a first walk over the
// root's subtree finds the counts, the entries left out and the body's digest,
// a second hands out header and body block by block, so that the list of a
// large tree never lies in memory as a whole.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hashlist/list_date.h"

class TFileTree;
class TTreeNode;

struct TComposedList {
  std::string ListPath;
  // Header and body as the file holds them; empty when not even the root can be listed.
  std::string Text;
  // Full paths of entries left out because a list cannot hold their names; a
  // folder's subtree goes with it.
  std::vector<std::string> LeftOut;
};

// Takes the list's text in order, a block at a time; false stops the writing.
using TTextSink = std::function<bool(std::string_view block)>;

class TListComposition final {
 public:
  // `root` must be a top-level node; `rootPath` is its full path. The tree must
  // not change while the composition is in use.
  TListComposition(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                   std::string_view rootPath, const TListDate& date);

  // ListPath and LeftOut; Text stays empty.
  const TComposedList& Outline() const { return FOutline; }
  // False when not even the root can be listed: there is no list to write.
  bool HasText() const { return !FHeader.empty(); }
  // Hands the whole text to `put`; false when `put` stopped it.
  bool Write(const TTextSink& put) const;

 private:
  // The body's lines in order, in blocks; the first walk also collects the
  // entries left out in `leftOut`.
  bool WalkBody(const TTextSink& put, std::vector<const TTreeNode*>* leftOut) const;

  const TFileTree& FTree;
  const TTreeNode* FRoot;
  std::string FRootName;
  std::string FHeader;
  TComposedList FOutline;
};

// The whole list in memory at once.
TComposedList ComposeHashList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                              std::string_view rootPath, const TListDate& date);
