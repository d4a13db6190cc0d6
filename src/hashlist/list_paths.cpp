/*
 * Turns a root path into its list's path, and a list path into its backup's path and its folder;
 * it also tests and shows entry names. Root paths go through NormalisePath first, so a plain
 * comparison with "/" finds the file-system root.
 */
#include "hashlist/list_paths.h"

#include <cstdint>

#include "filelist/node_path.h"

namespace {

constexpr std::string_view ListExtension = ".foh";
constexpr std::string_view BackupExtension = ".old.foh";

}  // namespace

std::string_view LastPathName(std::string_view text) {
  std::size_t slash = text.rfind('/');
  return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

std::string ListPathOf(std::string_view rootPath, bool isFile) {
  std::string path = NormalisePath(rootPath);
  if (isFile) return path + std::string(ListExtension);
  // For "/data/photos" the list is named "photos.foh" inside that folder; "/" has no last name, so
  // FileSystemListName stands in.
  std::string_view name = path == "/" ? FileSystemListName : LastPathName(path);
  return JoinPath(path, std::string(name) + std::string(ListExtension));
}

std::string RootBodyName(std::string_view rootPath) {
  std::string path = NormalisePath(rootPath);
  return path == "/" ? path : std::string(LastPathName(path));
}

std::string BackupPathOf(std::string_view listPath) {
  std::string_view stem = listPath;
  // The suffix test is case-sensitive: "x.hsh" or "x.FOH" keeps its whole name and gets ".old.foh"
  // appended.
  if (stem.ends_with(ListExtension)) stem.remove_suffix(ListExtension.size());
  return std::string(stem) + std::string(BackupExtension);
}

std::string ListFolderOf(std::string_view listPath) {
  std::string path = FullPathOf(listPath);
  path.erase(path.rfind('/') + 1);  // keeps the "/" of a list in the root
  return NormalisePath(path);
}

bool IsListableName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // One test per character: every forbidden byte lies below '0', so a mask of them decides.
  constexpr std::uint64_t Forbidden = 1ull << '\0' | 1ull << '\n' | 1ull << '\r' | 1ull << '/';
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    // The byte < 64 test keeps the shift inside the 64-bit mask. For example, '/' is 47, so bit 47
    // marks it.
    if (byte < 64 && (Forbidden >> byte & 1)) return false;
  }
  return true;
}

std::string ShownName(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    // Only CR and LF are replaced; NUL and other control bytes pass through unchanged.
    if (c == '\r' || c == '\n') c = '?';
  }
  return shown;
}
