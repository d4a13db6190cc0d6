#pragma once
#include "command.h"

// veltrane-cli check LIST: loads a ".foh" or ".hsh" list as the window does and
// checks every file in it.
class TCheckCommand final : public TCommand {
 public:
  TCheckCommand();
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
