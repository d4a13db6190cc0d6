/*
 * Holds one instance of each subcommand and dispatches the first argument to it. The help and
 * version words are answered first, then the command's own --help, then its parsed arguments are
 * checked for errors before Run is called inside a guard against memory running out. No arguments,
 * or an unknown command, prints the general help to the error stream and returns ExitUsage.
 */
#include "cli.h"

#include <new>
#include <ostream>
#include <string>

#include "check_command.h"
#include "compare_command.h"
#include "command_args.h"
#include "command_help.h"
#include "create_command.h"
#include "digest_command.h"
#include "export_command.h"
#include "printable_name.h"
#include "update_command.h"
#include "version.h"

namespace {

const TDigestCommand Digest;
const TCreateCommand Create;
const TCheckCommand Check;
const TExportCommand Export;
const TUpdateCommand Update;
const TCompareCommand Compare;
// This array, not the order of the declarations above, sets the order of the help and of
// AllCommands: Update comes before Export.
const TCommand* const Commands[] = {&Digest, &Create, &Check, &Update, &Export, &Compare};

void PrintHelp(std::ostream& out) {
  out << "usage: veltrane-cli COMMAND [OPTION...] ARG...\n";
  for (const TCommand* c : Commands) {
    out << "\n";
    PrintCommandHelp(*c, out);
  }
  out << "\nALGO is a menu caption or a list name, in any case: MD5, Whirlpool, Keccak256,\n"
         "RipeMD160 (RIPEMD160), SHA-1 (SHA1), SHA-256 (SHA256), SHA-512 (SHA512).\n"
         "\nNames of folders end in \"/\". What the window would show in a message box goes\n"
         "to standard error with its caption; a progress line too, when standard error\n"
         "is a terminal.\n"
         "\nveltrane-cli COMMAND --help prints the usage and options of one command;\n"
         "veltrane-cli --version prints the version, then the form each digest takes on\n"
         "this processor.\n"
         "\nexit status: 0 all done and good, 1 some file or list was not (or a file is\n"
         "new, or a checksum line was not checked), 2 bad arguments, or a list or report\n"
         "file refused (a list that breaks the format's rules tells its \"Assertion\n"
         "failure\"), 3 an internal error of the program (\"Assertion failure\").\n";
}

// "--help" or "-h" among a subcommand's options.
bool AsksForHelp(std::span<const std::string> args) {
  for (const std::string& arg : args) {
    // After "--" every word is a path, so a file named --help is not taken for a request.
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// The arguments' own error, told before anything is read; empty when there is none.
std::string ArgumentError(const TCommand& command, const TCommandArgs& args) {
  // Errors are told one at a time, in this order: an unknown option, then a repeated one, then one
  // missing its value.
  if (!args.Unknown.empty()) {
    std::string error = "unknown option '" + PrintableName(args.Unknown) + "'";
    if (std::string nearest = NearestOption(args.Unknown, command.Options()); !nearest.empty()) {
      error += "; did you mean '" + nearest + "'?";
    }
    return error;
  }
  if (!args.Repeated.empty()) return args.Repeated + " is given more than once";
  for (const TCommandOption& option : command.Options()) {
    // WithoutValue holds the option's canonical name, so this finds its declaration and
    // placeholder, e.g. "--report FILE is missing".
    if (option.Name == args.WithoutValue) return args.WithoutValue + " " + std::string(option.Value) + " is missing";
  }
  return {};
}

// The commands that keep a list tell what they were doing when memory ran
// out; for the others it is said here, rather than by an abort.
int RunCommand(const TCommand& command, const TCommandArgs& args, TCliStreams& io) {
  try {
    return command.Run(args, io);
  } catch (const std::bad_alloc&) {
    io.Err << "veltrane-cli " << command.Name() << ": not enough memory to go on\n";
    return ExitProblem;
  }
}

}  // namespace

std::span<const TCommand* const> AllCommands() { return Commands; }

int RunCli(std::span<const std::string> args, TCliStreams& io) {
  if (args.empty()) {
    PrintHelp(io.Err);
    return ExitUsage;
  }
  // These words count only in first place; after a command name, "help" is read as a path.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(io.Out);
    return ExitOk;
  }
  if (args[0] == "--version") {
    PrintVersion(io.Out);
    return ExitOk;
  }
  for (const TCommand* c : Commands) {
    if (c->Name() != args[0]) continue;
    if (AsksForHelp(args.subspan(1))) {
      PrintCommandHelp(*c, io.Out, UsageLead);
      return ExitOk;
    }
    TCommandArgs parsed = ParseCommandArgs(args.subspan(1), c->Options());
    if (std::string error = ArgumentError(*c, parsed); !error.empty()) {
      io.Err << "veltrane-cli " << c->Name() << ": " << error << "\n";
      PrintUsage(*c, io.Err);
      return ExitUsage;
    }
    return RunCommand(*c, parsed, io);
  }
  // The unknown word goes through PrintableName before it is echoed.
  io.Err << "veltrane-cli: unknown command \"" << PrintableName(args[0]) << "\"\n";
  PrintHelp(io.Err);
  return ExitUsage;
}
