#pragma once
#include "command.h"

// veltrane-cli export [--format sum|bsd] LIST: the files of a ".foh" or ".hsh"
// list as a coreutils or BSD tag checksum list on standard output.
class TExportCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "export"; }
  std::string_view Usage() const override;
  int Run(std::span<const std::string> args, TCliStreams& io) const override;
};
