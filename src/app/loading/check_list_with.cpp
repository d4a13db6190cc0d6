// Loading a list that the window itself cannot open, for the command line.

#include "app/loading/list_loading.h"

void TListLoading::LoadCheckListWith(const std::string& path, TCheckListReader reader) {
  if (FParamsTaken || Loading() || FHost.Kind() != vkblank) return;
  FParamsTaken = true;
  FCheckListReader = std::move(reader);
  struct TDone {
    TCheckListReader& Reader;
    ~TDone() { Reader = nullptr; }
  } done{FCheckListReader};
  LoadPaths({path});
}
