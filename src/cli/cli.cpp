#include "cli.h"

#include <ostream>

#include "digest_command.h"

namespace {

const TDigestCommand Digest;
const TCommand* const Commands[] = {&Digest};

void PrintHelp(std::ostream& out) {
  out << "usage: veltrane-cli COMMAND [ARGS...]\n\ncommands:\n";
  for (const TCommand* c : Commands) out << "  " << c->Usage() << "\n";
  out << "\nALGO is a menu caption or a list name, in any case: MD5, Whirlpool, Keccak256,\n"
         "RipeMD160 (RIPEMD160), SHA-1 (SHA1), SHA-256 (SHA256), SHA-512 (SHA512).\n";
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
