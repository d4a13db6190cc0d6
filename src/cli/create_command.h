#pragma once
#include "command.h"

// veltrane-cli create -a ALGO PATH...: loads the folders and files as the window
// does, digests them and writes one ".foh" list per root.
class TCreateCommand final : public TCommand {
 public:
  std::string_view Name() const override { return "create"; }
  std::string_view Synopsis() const override;
  std::string_view Summary() const override;
  std::span<const TCommandOption> Options() const override;
  int Run(const TCommandArgs& args, TCliStreams& io) const override;
};
