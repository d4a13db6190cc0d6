#pragma once
// What a scan of a root leaves out, so that a list never holds itself, and the
// notice that names what was left out for its name alone.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/folder_scan.h"

class TMessageBox;

class TScanExclusion final {
 public:
  explicit TScanExclusion(std::string_view rootPath);

  // Leaves out every hash list and a save's own temporary files quietly, and the
  // names the root's own list, its backup and temporary files take, whatever
  // stands there: a list that named them could never pass its own check. What
  // stands at such a name and is no list of ours is noted for the notice.
  TLeftOutTest Test() const;

  // Tells `user` of the entries noted so far, in one warning; false when there were none.
  bool TellLeftOut(TMessageBox& user) const;

 private:
  std::string FListPath;
  std::string FBackupPath;
  std::shared_ptr<std::vector<std::string>> FNoted;
};
