#include "gui/node_text.h"

namespace {

// A root's Name is a full path without a trailing delimiter; only the
// file-system root itself is nothing but the delimiter.
std::string LastPathName(const std::string& path) {
  if (path == "/") return path;
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string vstGetText(const TFileNode& record, int column) {
  if (column != 0) return {};
  if (record.Depth != 0 || record.Layout == nlFlat) return record.Name;
  return LastPathName(record.Name);
}

int vstGetImageIndex(const TFileNode& record, bool expanded, int column) {
  if (record.Layout != nlTree || column != 0) return niNone;
  if (record.IsFile) return niFile;
  return expanded ? niFolderOpen : niFolderClosed;
}
