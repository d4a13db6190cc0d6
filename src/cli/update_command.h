#pragma once
#include "command.h"

// veltrane-cli update LIST: writes a .foh list again with the files added below
// its folder since, keeping the stored digests of the files it lists.
class TUpdateCommand final : public TCommand {
 public:
  TUpdateCommand();
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
