#include "temp_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "veltrane-filelist-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  FPath = pattern;
}

namespace {

// Removes `name` in the folder open as `parentFd` with everything below it,
// relative to open folders, so that neither a tree deeper than a path may be
// long nor a folder a test took permissions from stays behind.
void RemoveTree(int parentFd, const char* name) {
  if (::unlinkat(parentFd, name, 0) == 0) return;
  ::fchmodat(parentFd, name, 0700, 0);
  int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  std::vector<std::string> names;
  if (DIR* listing = ::fdopendir(::dup(fd))) {
    while (const dirent* entry = ::readdir(listing)) {
      std::string entryName = entry->d_name;
      if (entryName != "." && entryName != "..") names.push_back(entryName);
    }
    ::closedir(listing);
  }
  for (const std::string& entryName : names) RemoveTree(fd, entryName.c_str());
  ::close(fd);
  ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

}  // namespace

TTempFolder::~TTempFolder() { RemoveTree(AT_FDCWD, FPath.c_str()); }

std::string TTempFolder::MakeDeepTree(const std::string& relative, int levels, std::size_t nameLength) const {
  std::string top = MakeFolder(relative);
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; level < levels && fd >= 0; ++level) {
    int file = ::openat(fd, "f.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0 || ::write(file, "abc", 3) != 3) throw std::runtime_error("cannot make a deep file");
    ::close(file);
    std::string name(nameLength, static_cast<char>('a' + level % 26));
    if (::mkdirat(fd, name.c_str(), 0755) != 0) throw std::runtime_error("cannot make a deep folder");
    int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  if (fd >= 0) ::close(fd);
  return top;
}

std::string TTempFolder::At(const std::string& relative) const { return FPath + "/" + relative; }

std::string TTempFolder::MakeFile(const std::string& relative, std::size_t size) const {
  std::string path = At(relative);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
  return path;
}

std::string TTempFolder::MakeFolder(const std::string& relative) const {
  std::string path = At(relative);
  fs::create_directories(path);
  return path;
}

std::string TTempFolder::MakeLink(const std::string& relative, const std::string& target) const {
  std::string path = At(relative);
  fs::create_directories(fs::path(path).parent_path());
  fs::create_symlink(target, path);
  return path;
}

std::string TTempFolder::MakeFifo(const std::string& relative) const {
  std::string path = At(relative);
  fs::create_directories(fs::path(path).parent_path());
  if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("cannot make a FIFO");
  return path;
}

std::string TTempFolder::MakeSocket(const std::string& relative) const {
  std::string path = At(relative);
  fs::create_directories(fs::path(path).parent_path());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) throw std::runtime_error("socket path too long");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  if (fd >= 0) ::close(fd);  // the socket node stays on disk
  if (!bound) throw std::runtime_error("cannot make a socket");
  return path;
}
