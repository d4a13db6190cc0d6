#pragma once
#include "command.h"

// veltrane-cli compare A B: two lists of one algorithm compared entry by entry,
// without reading any of their files.
class TCompareCommand final : public TCommand {
 public:
  TCompareCommand();
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
