#include "cli.h"

#include <new>
#include <ostream>

#include "check_command.h"
#include "command_args.h"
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
const TCommand* const Commands[] = {&Digest, &Create, &Check, &Update, &Export};

void PrintHelp(std::ostream& out) {
  out << "usage: veltrane-cli COMMAND [ARGS...]\n\ncommands:\n";
  for (const TCommand* c : Commands) out << "  " << c->Usage() << "\n";
  out << "\nALGO is a menu caption or a list name, in any case: MD5, Whirlpool, Keccak256,\n"
         "RipeMD160 (RIPEMD160), SHA-1 (SHA1), SHA-256 (SHA256), SHA-512 (SHA512).\n"
         "\ncreate prints each list it wrote, then MISSING or UNREADABLE and the path of each\n"
         "file it could not digest, then a summary. check prints BAD, MISSING, UNREADABLE or\n"
         "UNCHECKED (no digest in the list) and the path of each file that is not good,\n"
         "then a summary. Both name folders that are gone or cannot be listed, their\n"
         "paths ending in \"/\". What the window would show in a message box goes to standard\n"
         "error with its caption; a progress line too, when standard error is a terminal.\n"
         "\ncheck also reads the lists of sha256sum, md5sum, sha1sum, sha512sum and rhash\n"
         "(plain or tagged), names relative to the list's folder:\n"
         "  -a ALGO     the algorithm of a list whose digest length fits two (SHA-1 or\n"
         "              RIPEMD-160, SHA-512 or Whirlpool) and whose name does not say it\n"
         "  --strict    lines that are no checksum lines fail the check\n"
         "  --new       also print NEW and the path of each file or folder below the\n"
         "              list's folder that the list does not hold\n"
         "  --report FILE  also write every entry with its result, size, digests and the\n"
         "              reason it could not be read to FILE, never over a list;\n"
         "              --report-format csv (default) or json\n"
         "update writes a .foh list again: listed files keep their digests unread, files\n"
         "added since are digested and added, the old list becomes NAME.old.foh; files\n"
         "it cannot read, folders it cannot list, entries replaced by another kind and\n"
         "names listed twice are named UNREADABLE, REPLACED or DUPLICATE (exit status 1):\n"
         "  --drop-missing, --keep-missing  what to do with listed entries that are gone\n"
         "              (without either, update names them and writes nothing)\n"
         "  --verify    check the listed files first; BAD files stop the update unless\n"
         "  --force     takes them as they are now\n"
         "create, check and update:\n"
         "  --quiet     no progress line;  --progress  a progress line even off a terminal\n"
         "  --jobs N    read N files at once (default: VELTRANE_JOBS, else one per core,\n"
         "              with spinning disks and network file systems read one file at a time)\n"
         "  --verbose   name the kind of device each path is read from, and how many read it;\n"
         "              with create and check, each link to a file read outside the list's folder\n"
         "export writes the files of a .foh or .hsh list on standard output:\n"
         "  --format sum   \"digest  name\" lines, for sha256sum -c and its siblings (default)\n"
         "  --format bsd   \"SHA256 (name) = digest\" lines\n"
         "\n--version prints the version, then the form each digest takes on this processor.\n"
         "\nexit status: 0 all done and good, 1 some file or list was not (or a file is\n"
         "new, or a checksum line was not checked), 2 bad arguments or a report file or\n"
         "list that check refused, 3 an internal error (\"Assertion failure\").\n";
}

// "--help" or "-h" among a subcommand's options.
bool AsksForHelp(std::span<const std::string> args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// The commands that keep a list tell what they were doing when memory ran
// out; for the others it is said here, rather than by an abort.
int RunCommand(const TCommand& command, std::span<const std::string> args, TCliStreams& io) {
  try {
    return command.Run(args, io);
  } catch (const std::bad_alloc&) {
    io.Err << "veltrane-cli " << command.Name() << ": not enough memory to go on\n";
    return ExitProblem;
  }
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
  if (args[0] == "--version") {
    PrintVersion(io.Out);
    return ExitOk;
  }
  for (const TCommand* c : Commands) {
    if (c->Name() != args[0]) continue;
    if (AsksForHelp(args.subspan(1))) {
      io.Out << "usage: veltrane-cli " << c->Usage() << "\n";
      return ExitOk;
    }
    if (std::string repeated = ParseCommandArgs(args.subspan(1)).Repeated; !repeated.empty()) {
      io.Err << "veltrane-cli " << c->Name() << ": " << repeated << " is given more than once\nusage: veltrane-cli "
             << c->Usage() << "\n";
      return ExitUsage;
    }
    return RunCommand(*c, args.subspan(1), io);
  }
  io.Err << "veltrane-cli: unknown command \"" << PrintableName(args[0]) << "\"\n";
  PrintHelp(io.Err);
  return ExitUsage;
}
