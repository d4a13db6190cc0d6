#pragma once
#include "command.h"

// veltrane-cli digest -a ALGO FILE...: one "DIGEST  path" line per file.
class TDigestCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "digest"; }
  std::string_view Usage() const override;
  int Run(std::span<const std::string> args, TCliStreams& io) const override;
};
