// Loading a list that the window itself cannot open, for the command line.

#include "app/main_window.h"

void TMainWindow::LoadCheckListWith(const std::string& path, TCheckListReader reader) {
  if (FParamsTaken || Loading() || FKind != vkblank) return;
  FParamsTaken = true;
  FCheckListReader = std::move(reader);
  struct TDone {
    TCheckListReader& Reader;
    ~TDone() { Reader = nullptr; }
  } done{FCheckListReader};
  LoadPaths({path});
}
