#include "cli.h"

#include <ostream>

#include "check_command.h"
#include "create_command.h"
#include "digest_command.h"
#include "export_command.h"

namespace {

const TDigestCommand Digest;
const TCreateCommand Create;
const TCheckCommand Check;
const TExportCommand Export;
const TCommand* const Commands[] = {&Digest, &Create, &Check, &Export};

void PrintHelp(std::ostream& out) {
  out << "usage: veltrane-cli COMMAND [ARGS...]\n\ncommands:\n";
  for (const TCommand* c : Commands) out << "  " << c->Usage() << "\n";
  out << "\nALGO is a menu caption or a list name, in any case: MD5, Whirlpool, Keccak256,\n"
         "RipeMD160 (RIPEMD160), SHA-1 (SHA1), SHA-256 (SHA256), SHA-512 (SHA512).\n"
         "\ncreate prints each list it wrote, then MISSING or UNREADABLE and the path of each\n"
         "file it could not digest, then a summary. check prints BAD, MISSING, UNREADABLE or\n"
         "UNCHECKED (no digest in the list) and the path of each file that is not good,\n"
         "then a summary. What the window would show in a message box goes to standard\n"
         "error with its caption; a progress line too, when standard error is a terminal.\n"
         "\nexit status: 0 all done and good, 1 some file or list was not, 2 bad arguments\n"
         "or a list that check refused, 3 an internal error (\"Assertion failure\").\n";
}

}  // namespace

int RunCli(std::span<const std::string> args, TCliStreams& io) {
  if (args.empty()) {
    PrintHelp(io.Err);
    return ExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(io.Out);
    return ExitOk;
  }
  for (const TCommand* c : Commands)
    if (c->Name() == args[0]) return c->Run(args.subspan(1), io);
  io.Err << "veltrane-cli: unknown command \"" << args[0] << "\"\n";
  PrintHelp(io.Err);
  return ExitUsage;
}
