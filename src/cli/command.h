#pragma once
// A subcommand of veltrane-cli: it declares its options with their help, takes
// its arguments read against them, writes to the streams it is given and
// returns the process exit code, so tests run it in memory.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "command_option.h"

struct TCliStreams {
  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
  // A progress line goes to Err only when a person watches it.
  bool ErrIsTerminal = false;
};

// Exit codes shared by every subcommand.
inline constexpr int ExitOk = 0;
inline constexpr int ExitProblem = 1;  // some file could not be done
inline constexpr int ExitUsage = 2;    // bad arguments; also a list or report file refused
inline constexpr int ExitInternalError = 3;

struct TCommandArgs;

class TCommand {
 public:
  virtual ~TCommand() = default;
  virtual std::string_view Name() const = 0;
  // The command's line of the usage: "check [--new] ... LIST".
  virtual std::string_view Synopsis() const = 0;
  // What it does and prints, one paragraph.
  virtual std::string_view Summary() const = 0;
  virtual std::span<const TCommandOption> Options() const = 0;
  // `args` hold no unknown, repeated or unfinished option.
  virtual int Run(const TCommandArgs& args, TCliStreams& io) const = 0;
};
