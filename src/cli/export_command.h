#pragma once
#include "command.h"

// veltrane-cli export [--format sum|bsd|hashdeep|bagit] LIST: the files of a
// ".foh" or ".hsh" list as a coreutils, BSD tag, hashdeep or BagIt checksum
// list on standard output.
class TExportCommand final : public TCommand {
 public:
  TExportCommand();
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
