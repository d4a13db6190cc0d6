#include "app/list_saving.h"

#include <sys/stat.h>

#include "filelist/tree.h"
#include "hashlist/hash_list_writer.h"
#include "hashlist/list_paths.h"

namespace {

struct TFileIdentity {
  dev_t Device;
  ino_t Inode;
  bool operator==(const TFileIdentity&) const = default;
};

std::optional<TFileIdentity> IdentityOf(const std::string& path) {
  struct stat attributes;
  if (::lstat(path.c_str(), &attributes) != 0) return std::nullopt;
  return TFileIdentity{attributes.st_dev, attributes.st_ino};
}

}  // namespace

// The writer only tells the user about a failure. It always renames a fresh
// file into place while the old list still exists (moved to the backup name),
// so a new list is a file of another identity than the one seen before.
std::optional<std::string> SaveRootList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                                        TMessageBox& user, const TDateSource& dates) {
  const TFileNode& record = root->Data;
  std::string listPath = ListPathOf(record.Name, record.IsFile == 1);
  std::optional<TFileIdentity> before = IdentityOf(listPath);
  SaveHashList(tree, root, algorithmName, record.Name, user, dates);
  std::optional<TFileIdentity> after = IdentityOf(listPath);
  if (!after || after == before) return std::nullopt;
  return listPath;
}
