#pragma once
#include "command.h"

// veltrane-cli check LIST: loads a ".foh" or ".hsh" list as the window does and
// checks every file in it.
class TCheckCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "check"; }
  std::string_view Usage() const override;
  int Run(std::span<const std::string> args, TCliStreams& io) const override;
};
