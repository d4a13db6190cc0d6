#pragma once
#include "command.h"

// veltrane-cli create -a ALGO PATH...: loads the folders and files as the window
// does, digests them and writes one ".foh" list per root.
class TCreateCommand final : public TCommand {
 public:
  TCreateCommand();
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
