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

// What a command tells of itself, declared once: the parser, the help and the
// manual page's test read it.
struct TCommandDeclaration {
  std::string_view Name;
  std::string_view Synopsis;  // its line of the usage: "check [--new] ... LIST"
  std::string_view Summary;   // what it does and prints, one paragraph
  std::span<const TCommandOption> Options;
};

class TCommand {
 public:
  explicit TCommand(const TCommandDeclaration& declaration) : FDeclaration(declaration) {}
  virtual ~TCommand() = default;
  std::string_view Name() const { return FDeclaration.Name; }
  std::string_view Synopsis() const { return FDeclaration.Synopsis; }
  std::string_view Summary() const { return FDeclaration.Summary; }
  std::span<const TCommandOption> Options() const { return FDeclaration.Options; }
  // `args` hold no unknown, repeated or unfinished option.
  virtual int Run(const TCommandArgs& args, TCliStreams& io) const = 0;

 private:
  TCommandDeclaration FDeclaration;
};
