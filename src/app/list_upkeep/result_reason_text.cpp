/*
 * Puts an entry's result reason into words, using the tree's result details for system error text,
 * sizes and digests when it has them.
 */
#include "app/list_upkeep/result_reason_text.h"

#include <cstring>

#include "filelist/tree.h"

namespace {

// A missing details record or an error of 0 both give the fallback text.
std::string SystemReason(const TResultDetails* details, const char* otherwise) {
  return details && details->Error != 0 ? std::strerror(details->Error) : otherwise;
}

}  // namespace

std::string ResultReasonText(const TFileTree& tree, const TTreeNode* node) {
  const TFileNode& record = node->Data;
  const TResultDetails* details = tree.ResultDetailsOf(node);
  switch (record.Reason) {
    case rrNotThere:
      return "nothing is there";
    case rrOtherKind:
      // The wording follows the entry's own kind: a file entry finds a folder there, a folder
      // entry finds none.
      return record.IsFile == 1 ? "a folder is there" : "no folder is there";
    case rrCannotOpen:
      return SystemReason(details, "it cannot be opened");
    case rrNotRegular:
      return "it is no regular file";
    case rrChanged:
      return "it changed while it was read";
    case rrReadFailed:
      return "a read failed: " + SystemReason(details, "no reason given");
    case rrSizeDiffers:
      // A negative DiskSize counts as unknown and gives the general wording; a size of 4096 gives
      // "its size on disk is 4096".
      return details && details->DiskSize >= 0 ? "its size on disk is " + std::to_string(details->DiskSize)
                                               : "its size on disk differs";
    case rrDigestDiffers:
      return "its digest differs";
    case rrNotInOtherList:
      return "the list compared with does not hold it";
    case rrOtherListDigest:
      return "the list compared with holds another digest";
    case rrManifestDigest:
      return details ? details->Manifest + " holds another digest, " + details->ManifestDigest + ", than the file's " +
                           details->Computed
                     : "another manifest of the bag holds another digest";
    default:
      return {};
  }
}
