#include "check_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "app/entry_path.h"
#include "app/main_window.h"
#include "command_args.h"
#include "console_port.h"
#include "escaped_name.h"
#include "filelist/assertion.h"
#include "hashlist/list_file.h"
#include "hashlist/list_recognition.h"

namespace {

struct TCheckCounts {
  int Good = 0;
  int Bad = 0;
  int Missing = 0;
  int Unreadable = 0;
  int Unchecked = 0;
};

// A folder that is gone or cannot be listed, also one that held no files; its
// path ends in "/", so that it cannot be taken for a file.
void ReportFolder(const TFileTree& tree, const TTreeNode* node, TCheckCounts& counts, std::ostream& out) {
  if (node->Data.CheckCode == ncMiss) {
    ++counts.Missing;
    out << "MISSING " << EscapedName(EntryPath(tree, node)) << "/\n";
  } else if (node->Data.CheckCode == ncUnreadable) {
    ++counts.Unreadable;
    out << "UNREADABLE " << EscapedName(EntryPath(tree, node)) << "/\n";
  }
}

// One line per file that is not good, and per folder that is not there to check.
TCheckCounts ReportFiles(const TFileTree& tree, const TConsolePort& port, std::ostream& out) {
  TCheckCounts counts;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->Data.IsFile != 1) {
      ReportFolder(tree, node, counts, out);
      continue;
    }
    const char* mark = nullptr;
    switch (node->Data.CheckCode) {
      case ncGood:
        ++counts.Good;
        continue;
      case ncBad:
        ++counts.Bad;
        mark = "BAD";
        break;
      case ncMiss:
        ++counts.Missing;
        mark = "MISSING";
        break;
      case ncUnreadable:
        ++counts.Unreadable;
        mark = "UNREADABLE";
        break;
      default:  // computed, but the list held no digest to compare it with
        ++counts.Unchecked;
        mark = "UNCHECKED";
        break;
    }
    out << mark << " " << EscapedName(EntryPath(tree, node))
        << (node->Data.CheckCode == ncUnreadable ? port.WhyUnreadable(node) : "") << "\n";
  }
  return counts;
}

int Check(TMainWindow& window, TConsolePort& port, const std::string& list, TCliStreams& io) {
  try {
    window.FormActivate({list});
  } catch (const TListFileError& error) {
    port.EndProgress();
    io.Err << "Error: " << EscapedName(error.what()) << "\n";
    return ExitUsage;
  } catch (const TAssertionFailure& failure) {
    // A list whose body breaks the format's rules is refused like any other bad list.
    port.EndProgress();
    io.Err << failure.what() << "\n";
    return ExitUsage;
  }
  if (window.inKind() != vkCheck) return ExitUsage;  // refused; the reason is on standard error
  window.btnRunClick();
  port.EndProgress();

  TCheckCounts counts = ReportFiles(window.vst(), port, io.Out);
  io.Out << counts.Good << " good, " << counts.Bad << " bad, " << counts.Missing << " missing, " << counts.Unreadable
         << " unreadable, " << counts.Unchecked << " unchecked\n";
  bool allGood = window.inStatus() == vsEnd && counts.Bad + counts.Missing + counts.Unreadable + counts.Unchecked == 0;
  return allGood ? ExitOk : ExitProblem;
}

// The system's reason when `path` cannot be opened and read as a file; empty when it can.
std::string WhyUnreadable(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::strerror(errno);
  struct stat attributes;
  int error = ::fstat(fd, &attributes) != 0 ? errno : S_ISDIR(attributes.st_mode) ? EISDIR : 0;
  ::close(fd);
  return error != 0 ? std::strerror(error) : "";
}

}  // namespace

std::string_view TCheckCommand::Usage() const {
  return "check LIST               check every file of a .foh or .hsh LIST against its digest";
}

int TCheckCommand::Run(std::span<const std::string> args, TCliStreams& io) const {
  TCommandArgs parsed = ParseCommandArgs(args);
  if (parsed.AlgorithmGiven || parsed.Paths.size() != 1) {
    io.Err << "usage: veltrane-cli " << Usage() << "\n";
    return ExitUsage;
  }
  const std::string& list = parsed.Paths[0];
  if (std::string reason = WhyUnreadable(list); !reason.empty()) {
    io.Err << "veltrane-cli check: cannot read '" << EscapedName(list) << "': " << reason << "\n";
    return ExitUsage;
  }
  if (!IsHashListFile(list)) {
    io.Err << "veltrane-cli check: '" << EscapedName(list) << "' is no .foh or .hsh hash list\n";
    return ExitUsage;
  }
  return WithConsoleWindow(io, [&](TMainWindow& window, TConsolePort& port) { return Check(window, port, list, io); });
}
