#pragma once
#include "command.h"

// veltrane-cli update LIST: writes a .foh list again with the files added below
// its folder since, keeping the stored digests of the files it lists.
class TUpdateCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "update"; }
  std::string_view Synopsis() const override;
  std::string_view Summary() const override;
  std::span<const TCommandOption> Options() const override;
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
