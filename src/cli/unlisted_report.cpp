#include "unlisted_report.h"

#include <ostream>

#include "app/list_upkeep/unlisted_entries.h"
#include "filelist/node_path.h"
#include "filelist/precheck_view.h"
#include "hashlist/bagit_bag.h"
#include "printable_name.h"

namespace {

// The walk runs after the check, with nothing to draw and nobody to abort it.
class TWalkView final : public TPrecheckView {
 public:
  explicit TWalkView(std::ostream& err) : FErr(err) {}
  void PumpEvents() override {}
  void SetProgress(int, int) override {}
  bool Aborted() const override { return false; }
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned) override {
    PrintMessageBox(FErr, caption, text);
    ++Notices;
    return 1;
  }

  int Notices = 0;

 private:
  std::ostream& FErr;
};

}  // namespace

TUnlistedReport ReportUnlisted(const TFileTree& list, const std::string& listPath, std::ostream& out,
                               std::ostream& err) {
  std::string checkedList = FullPathOf(listPath);
  // A bag's manifests are its lists, and the tag manifests cannot name themselves.
  auto isCheckedList = [&](const std::string& path) { return path == checkedList || BagOfManifest(path); };
  TWalkView view(err);
  std::vector<TUnlistedEntry> unlisted = FindUnlistedEntries(list, view, isCheckedList);
  for (const TUnlistedEntry& entry : unlisted) {
    out << "NEW " << PrintableName(entry.Path) << (entry.IsFolder ? "/" : "") << "\n";
  }
  return {static_cast<int>(unlisted.size()), view.Notices};
}
