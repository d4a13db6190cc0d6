#include "app/entry_lookup.h"

#include <fcntl.h>
#include <unistd.h>

#include "app/entry_path.h"
#include "filelist/tree.h"

namespace {

// A name that a list read from a file gave may hold delimiters or be absolute;
// only a single component means the same below the folder as in the full path.
bool IsSingleComponent(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

}  // namespace

TEntryLookup::~TEntryLookup() {
  if (FFolderFd >= 0) ::close(FFolderFd);
}

TEntryLookup::TAt TEntryLookup::At(const TTreeNode* node) {
  const TFileNode& record = node->Data;
  if (record.Layout == nlTree && !FTree.IsRoot(node) && IsSingleComponent(record.Name)) {
    HoldFolder(node->Parent());
    if (FFolderFd >= 0) return {FFolderFd, record.Name};
  }
  // A folder that cannot be opened leaves its files to the full path, which then
  // tells what is wrong as it always did.
  return {AT_FDCWD, EntryPath(FTree, node)};
}

// O_PATH opens nothing but the place: no permission to read the folder is needed
// and its entries are looked up exactly as along the full path.
void TEntryLookup::HoldFolder(const TTreeNode* folder) {
  if (folder == FFolder) return;
  if (FFolderFd >= 0) ::close(FFolderFd);
  FFolder = folder;
  FFolderFd = ::open(EntryPath(FTree, folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}
