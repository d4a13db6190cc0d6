/*
 * Writes benchmark input: a file filled from a xorshift stream, one block at a time, and a tree of
 * such files, each with its own seed, with a new numbered folder every filesPerFolder files.
 */
#include "bench_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

void WritePseudoRandomFile(const std::string& path, std::size_t size, std::uint64_t seed) {
  // The block holds at most 1 MiB plus one word; for 4096 bytes that is 513 words (4104 bytes),
  // and count trims the write to 4096.
  std::vector<std::uint64_t> block(std::min<std::size_t>(size, 1 << 20) / 8 + 1);
  int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  for (std::size_t written = 0; written < size;) {
    for (std::uint64_t& word : block) {
      seed ^= seed << 13;
      seed ^= seed >> 7;
      seed ^= seed << 17;
      word = seed;
    }
    std::size_t count = std::min(size - written, block.size() * 8);
    // A short write ends the loop and leaves the file shorter than size.
    if (::write(fd, block.data(), count) != static_cast<ssize_t>(count)) break;
    written += count;
  }
  ::close(fd);
}

void MakeFileTree(const std::string& root, int files, int filesPerFolder, std::size_t fileBytes) {
  std::string folder;
  for (int file = 0; file < files; ++file) {
    if (file % filesPerFolder == 0) {
      folder = root + "/d" + std::to_string(file / filesPerFolder);
      std::filesystem::create_directories(folder);
    }
    // Adding 1 keeps file 0's seed from being 0.
    WritePseudoRandomFile(folder + "/f" + std::to_string(file % filesPerFolder), fileBytes,
                          static_cast<std::uint64_t>(file) + 1);
  }
}
