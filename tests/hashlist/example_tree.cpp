/*
 * Builds the documented "photos" tree by hand in a TFileTree, node by node as a scan would leave
 * it, and gives the body of the list the composer should write for it. Folder nodes carry size -1;
 * a file node is hashed when it has a digest and waiting when it has none. A node without a parent
 * is a root and gets its own counts.
 */
#include "example_tree.h"

#include "list_fixture.h"
#include "tree_outline.h"

TTreeNode* AddFolderNode(TFileTree& tree, TTreeNode* parent, const std::string& name) {
  TTreeNode* node = AddNode(tree, parent, name, 0);
  node->Data.Size = -1;
  // A parentless folder is a root, so its counts start at zero here; AddPhotosExample sets the
  // final ones.
  if (!parent) tree.SetCounts(node, {.FoldCount = 0, .FileCount = 0});
  return node;
}

TTreeNode* AddFileNode(TFileTree& tree, TTreeNode* parent, const std::string& name, std::int64_t size,
                       const std::string& digest) {
  // An empty digest leaves the file waiting to be hashed, as for a file that vanished before its
  // digest was taken.
  TTreeNode* node = AddNode(tree, parent, name, 1, digest.empty() ? ncWait : ncHashed);
  node->Data.Size = size;
  node->Data.Digest = digest;
  if (!parent) tree.SetCounts(node, {.FoldCount = 0, .FileCount = 1});
  return node;
}

TTreeNode* AddPhotosExample(TFileTree& tree, const std::string& rootPath) {
  TTreeNode* root = AddFolderNode(tree, nullptr, rootPath);
  AddFileNode(tree, AddFolderNode(tree, root, "2013"), "a.txt", 3, DigestOfAbc);
  AddFileNode(tree, AddFolderNode(tree, root, "raw"), "empty.dat", 0, DigestOfNothing);
  AddFileNode(tree, root, "notes.txt", 1, DigestOfA);
  // Two folders, 2013 and raw, and three files, matching a finished scan of this tree.
  tree.SetCounts(root, {.FoldCount = 2, .FileCount = 3});
  return root;
}

std::string PhotosExampleBody() {
  return CrLfLines({
      "000 \\photos",
      "001 \\2013",
      "1020000000000000003900150983CD24FB0D6963F7D28E17F72 \\a.txt",
      "001 \\raw",
      "1020000000000000000D41D8CD98F00B204E9800998ECF8427E \\empty.dat",
      "10100000000000000010CC175B9C0F1B6A831C399E269772661 \\notes.txt",
  });
}
