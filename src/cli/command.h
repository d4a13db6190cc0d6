#pragma once
// A subcommand of veltrane-cli: it reads its arguments, writes to the streams
// it is given and returns the process exit code, so tests run it in memory.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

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
inline constexpr int ExitUsage = 2;    // bad arguments; for check, also a refused list
inline constexpr int ExitInternalError = 3;

class TCommand {
 public:
  virtual ~TCommand() = default;
  virtual std::string_view Name() const = 0;
  virtual std::string_view Usage() const = 0;  // one or more lines for --help
  virtual int Run(std::span<const std::string> args, TCliStreams& io) const = 0;
};
