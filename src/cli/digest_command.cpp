/*
 * Runs veltrane-cli digest. Each named file, or standard input for "-", is read in chunks through
 * one buffer and one digest stream. Its digest is printed as a coreutils-style line or, with
 * --sfv, as an .sfv line holding its CRC-32. A file that cannot be opened or read, or whose name
 * an .sfv line cannot hold, is told on standard error and skipped; it makes the exit status
 * ExitProblem while the other files go on.
 */
#include "digest_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

#include "algorithm_names.h"
#include "command_args.h"
#include "command_help.h"
#include "digest/digest_stream.h"
#include "filelist/read_ahead.h"
#include "filelist/read_buffer.h"
#include "hashlist/sfv_list.h"
#include "printable_name.h"

namespace {

// Feeds a file through the stream in chunks of the one buffer, the next chunks
// on their way while one is digested. Returns the errno of a failed read, or 0.
int DigestFile(int fd, TDigestStream& stream, const TReadBuffer& buffer) {
  TReadAhead ahead;
  off_t position = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.Data(), buffer.Size());
    if (got < 0) {
      // A read interrupted by a signal is retried rather than failing the file.
      if (errno == EINTR) continue;
      return errno;
    }
    // At end of file the digest is not finished here; Run calls Finish.
    if (got == 0) return 0;
    // `position` is the count of bytes read so far, for example 4096 after a first read of 4096
    // bytes, so the read-ahead starts where the next read will.
    ahead.Read(fd, position += got);
    stream.Update(buffer.Data(), static_cast<std::size_t>(got));
  }
}

int DigestInput(std::istream& in, TDigestStream& stream, const TReadBuffer& buffer) {
  // Each pass feeds whatever was read, a short last chunk included. Only bad() counts as a
  // failure, since reaching the end of the input also sets failbit.
  while (in) {
    in.read(reinterpret_cast<char*>(buffer.Data()), static_cast<std::streamsize>(buffer.Size()));
    stream.Update(buffer.Data(), static_cast<std::size_t>(in.gcount()));
  }
  return in.bad() ? EIO : 0;
}

constexpr TCommandOption DigestOptions[] = {
    AlgorithmOption,
    {"--sfv", "", "",
     "an .sfv list instead: a comment, then one \"path CRC\" line per file with its CRC-32 (-a CRC32 may be left "
     "out)"},
};

constexpr TCommandDeclaration DigestDeclaration{
    .Name = "digest",
    .Synopsis = "digest [--sfv] -a ALGO FILE...",
    .Summary = "print the digest of each FILE (\"-\" for standard input) as a \"DIGEST  path\" line, as sha256sum does",
    .Options = DigestOptions,
};

}  // namespace

TDigestCommand::TDigestCommand() : TCommand(DigestDeclaration) {}

int TDigestCommand::Run(const TCommandArgs& parsed, TCliStreams& io) const {
  if (parsed.AlgorithmGiven && !parsed.Algorithm) {
    TellUnknownAlgorithm(*this, parsed.AlgorithmName, io.Err);
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }
  bool sfv = HasOption(parsed, "--sfv");
  // --sfv with any algorithm but CRC-32 is refused; with no algorithm given, CRC-32 is taken.
  if (sfv && parsed.Algorithm && *parsed.Algorithm != daCRC32) {
    io.Err << "veltrane-cli digest: an .sfv list holds CRC-32 checksums only\n";
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }
  // A missing -a is told only without --sfv, which supplies CRC-32 itself.
  if (!parsed.AlgorithmGiven && !sfv) io.Err << "veltrane-cli digest: -a ALGO is missing\n";
  const std::optional<TDigestAlgo> algo = sfv ? std::optional<TDigestAlgo>(daCRC32) : parsed.Algorithm;
  const std::vector<std::string>& files = parsed.Paths;
  if (!algo || files.empty()) {
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }

  // One stream serves every file: Finish is called after each file, a failed one included, before
  // the next file is fed through it.
  TDigestStream stream(*algo);
  if (sfv) io.Out << "; made by veltrane-cli digest --sfv\n";
  TReadBuffer buffer(ReadChunkSize);
  int exitCode = ExitOk;
  for (const std::string& path : files) {
    int error = 0;
    if (path == "-") {
      error = DigestInput(io.In, stream, buffer);
    } else {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        io.Err << "veltrane-cli: cannot open " << PrintableName(path) << ": " << std::strerror(errno) << "\n";
        exitCode = ExitProblem;
        continue;
      }
      error = DigestFile(fd, stream, buffer);
      ::close(fd);
    }
    const std::string text = stream.Finish();
    if (error != 0) {
      io.Err << "veltrane-cli: cannot read " << PrintableName(path) << ": " << std::strerror(error) << "\n";
      exitCode = ExitProblem;
      continue;
    }
    if (sfv) {
      // An .sfv line has no escapes: a name it cannot hold is left out.
      if (path.find_first_of("\n\r") != std::string::npos) {
        io.Err << "veltrane-cli digest: left out " << PrintableName(path) << ": an .sfv line cannot hold a line break\n";
        exitCode = ExitProblem;
        continue;
      }
      io.Out << SfvLine(text, path) << "\n";
      continue;
    }
    // As coreutils marks a line whose name is escaped.
    if (NeedsEscaping(path)) io.Out << '\\';
    io.Out << text << "  " << PrintableName(path) << "\n";
  }
  return exitCode;
}
