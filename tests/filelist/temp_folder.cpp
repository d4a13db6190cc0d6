/*
 * Implements the scratch folder used by the file tests. The constructor makes a uniquely named
 * folder with mkdtemp under the system temporary folder. Each Make call first creates any missing
 * parent folders, then its target, and returns the full path. The destructor restores owner
 * permissions down the tree, so remove_all can delete folders a test has locked.
 */
#include "temp_folder.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "veltrane-filelist-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a writable string.
  // FPath then takes the name it produced.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  FPath = pattern;
}

namespace {

// Tests take permissions away; every folder gets them back before it is removed.
void AllowRemoval(const std::string& folder) {
  ::chmod(folder.c_str(), 0700);
  // Errors are ignored, so a folder that still cannot be listed is skipped rather than throwing
  // from the destructor.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    // Links to folders are not followed, so permissions change only inside the scratch folder.
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) AllowRemoval(entry.path().string());
  }
}

}  // namespace

TTempFolder::~TTempFolder() {
  AllowRemoval(FPath);
  std::error_code ignored;
  fs::remove_all(FPath, ignored);
}

std::string TTempFolder::At(const std::string& relative) const { return FPath + "/" + relative; }

std::string TTempFolder::MakeFile(const std::string& relative, std::size_t size) const {
  std::string path = At(relative);
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream writes size copies of 'x' and is closed at the end of the statement.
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
  // sun_path is a fixed-size array that also needs room for the closing NUL, so a path of its size
  // or longer cannot be bound.
  if (path.size() >= sizeof(address.sun_path)) throw std::runtime_error("socket path too long");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  if (fd >= 0) ::close(fd);  // the socket node stays on disk
  if (!bound) throw std::runtime_error("cannot make a socket");
  return path;
}
