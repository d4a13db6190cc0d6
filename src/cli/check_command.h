#pragma once
#include "command.h"

// veltrane-cli check LIST: loads a ".foh" or ".hsh" list as the window does and
// checks every file in it.
class TCheckCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "check"; }
  std::string_view Synopsis() const override;
  std::string_view Summary() const override;
  std::span<const TCommandOption> Options() const override;
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
