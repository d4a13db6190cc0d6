/*
 * Loads a list into a console window for check and update, and finds out before loading why a path
 * cannot be read as a file. Both load exceptions end the port's progress before the error is
 * printed.
 */
#include "hash_list_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "app/main_window.h"
#include "console_port.h"
#include "filelist/assertion.h"
#include "hashlist/list_file.h"
#include "printable_name.h"

int LoadHashListToCheck(TMainWindow& window, TConsolePort& port, const std::string& listPath, TCliStreams& io) {
  try {
    window.FormActivate({listPath});
  } catch (const TListFileError& error) {
    port.EndProgress();
    io.Err << "Error: " << PrintableName(error.what()) << "\n";
    return ExitUsage;
  } catch (const TAssertionFailure& failure) {
    // A list whose body breaks the format's rules is refused like any other bad list.
    port.EndProgress();
    io.Err << failure.what() << "\n";
    return ExitUsage;
  }
  // The load can refuse a list without throwing. Only a window left in check mode counts as
  // loaded.
  return window.inKind() == vkCheck ? ExitOk : ExitUsage;  // refused; the reason is on standard error
}

std::string WhyListUnreadable(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::strerror(errno);
  struct stat attributes;
  // A folder opens for reading without error, so it is turned into EISDIR here.
  int error = ::fstat(fd, &attributes) != 0 ? errno : S_ISDIR(attributes.st_mode) ? EISDIR : 0;
  ::close(fd);
  return error != 0 ? std::strerror(error) : "";
}
