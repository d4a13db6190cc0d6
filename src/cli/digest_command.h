#pragma once
#include "command.h"

// veltrane-cli digest -a ALGO FILE...: one "DIGEST  path" line per file.
class TDigestCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "digest"; }
  std::string_view Synopsis() const override;
  std::string_view Summary() const override;
  std::span<const TCommandOption> Options() const override;
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
