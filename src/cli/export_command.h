#pragma once
#include "command.h"

// veltrane-cli export [--format sum|bsd] LIST: the files of a ".foh" or ".hsh"
// list as a coreutils or BSD tag checksum list on standard output.
class TExportCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "export"; }
  std::string_view Synopsis() const override;
  std::string_view Summary() const override;
  std::span<const TCommandOption> Options() const override;
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
