#pragma once
#include "command.h"

// veltrane-cli digest -a ALGO FILE...: one "DIGEST  path" line per file.
class TDigestCommand final : public TCommand {
 public:
  TDigestCommand();
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
