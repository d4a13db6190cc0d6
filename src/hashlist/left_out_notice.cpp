/*
 * Appends up to ten paths in ShownName form after the opening, then a count of the rest: 13 paths
 * give ten lines and "... and 3 more."
 */
#include "hashlist/left_out_notice.h"

#include "hashlist/list_paths.h"

namespace {

constexpr std::size_t LeftOutShown = 10;

}  // namespace

std::string LeftOutNotice(std::string opening, const std::vector<std::string>& paths) {
  std::string text = std::move(opening);
  for (std::size_t i = 0; i < paths.size() && i < LeftOutShown; ++i) {
    text += '\n';
    text += ShownName(paths[i]);
  }
  if (paths.size() > LeftOutShown) {
    text += "\n... and " + std::to_string(paths.size() - LeftOutShown) + " more.";
  }
  return text;
}
