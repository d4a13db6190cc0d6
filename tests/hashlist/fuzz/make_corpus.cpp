// Writes the seed lists of the fuzz corpus into the folder given: lists as the
// writer composes them, and legacy lists as an older tool laid them out. Run by
// hand when the formats change; its output is committed.

#include <cstdio>
#include <string>

#include "example_tree.h"
#include "filelist/tree.h"
#include "hashlist/list_algo.h"
#include "hashlist/list_composer.h"
#include "list_fixture.h"

namespace {

const TListDate Day{2014, 3, 7};

std::string Composed(const TFileTree& tree, const std::string& algorithm) {
  return ComposeHashList(tree, tree.GetFirst(), algorithm, tree.GetFirst()->Data.Name, Day).Text;
}

std::string WithBareLineFeeds(std::string text) {
  // The first line keeps its CR LF so that the list is still recognised.
  for (std::size_t at = text.find("\r\n", 55); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  auto put = [&](const std::string& name, const std::string& text) { WriteWholeFile(folder + "/" + name, text); };

  TFileTree photos;
  AddPhotosExample(photos, "/d/photos");
  put("photos.foh", Composed(photos, "MD5"));
  put("photos-bare-lf.foh", WithBareLineFeeds(Composed(photos, "MD5")));

  TFileTree single;
  AddFileNode(single, nullptr, "/d/photos/notes.txt", 1, DigestOfA);
  put("notes.txt.foh", Composed(single, "MD5"));

  TFileTree odd;
  TTreeNode* root = AddFolderNode(odd, nullptr, "/d/odd");
  TTreeNode* sub = AddFolderNode(odd, root, "back\\slash dir");
  AddFileNode(odd, AddFolderNode(odd, sub, "deeper"), "-dash \xff", (std::int64_t{5} << 30) + 7, std::string(64, 'A'));
  AddFileNode(odd, sub, "locked", 3, UnreadablePlaceholder(laSHA256));
  AddFileNode(odd, root, "vanished", -1, "");
  odd.SetCounts(root, {.FoldCount = 2, .FileCount = 3});
  put("odd.foh", Composed(odd, "SHA256"));

  put("legacy.hsh", HshList("MD5", 1, 2,
                            {"$D:\\data", "900150983CD24FB0D6963F7D28E17F72 *a.txt", "$D:\\data\\sub",
                             "D41D8CD98F00B204E9800998ECF8427E *b.txt"}));
  put("legacy-sha1.hsh", HshList("SHA1", 0, 1, {"$C:\\x", std::string(40, 'b') + " *c d.bin"}));
  return 0;
}
