// A list's signature, weighed before any of the list is loaded: a list signed
// by a key that can be trusted is read from its signed text alone; one whose
// signature cannot be trusted is refused unless the user takes it all the same.

#include "app/loading/list_loading.h"
#include "app/main_window_port.h"
#include "hashlist/list_file.h"
#include "hashlist/list_paths.h"

TListAlgo TListLoading::ReadSignedCheckList(const std::string& path, const std::function<TListAlgo()>& read) {
  TSignedList signedList;
  try {
    signedList = ReadSignedList(path);
  } catch (const TListFileError&) {
    // Read as unsigned: the list's own reader meets the same error and tells it.
  }
  FListSignature = signedList.Signature;
  std::string distrust = SignatureDistrust(FListSignature, LastPathName(path));
  if (!distrust.empty() && !TakeDistrustedList(distrust)) return laUnknown;
  FSignedListText = signedList.Text();
  struct TRead {
    std::string_view& Text;
    ~TRead() { Text = {}; }
  } done{FSignedListText};
  return read();
}

bool TListLoading::TakeDistrustedList(const std::string& distrust) {
  switch (FDistrustedLists) {
    case dlAsk:
      // Not checking is the default: a list nobody can vouch for proves nothing.
      return FPort.ShowQuestion(distrust + "\n\nCheck its files all the same?", "Warning",
                                WarningYesNo | SecondIsDefault, {.Yes = "Check Anyway", .No = "Don't Check"}) == IDYES;
    case dlCheckAnyway:
      FPort.ShowMessageBox(distrust + " Its files are checked all the same.", "Warning", WarningOk);
      return true;
    case dlRefuse:
    default:
      FPort.ShowMessageBox(distrust + " Its files are not checked.", "Error", ErrorOk);
      return false;
  }
}
