#pragma once
// A scratch folder under the system's temporary folder, removed with everything
// in it when the test ends, and small helpers to put things into it.

#include <cstdint>
#include <string>

class TTempFolder final {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::string& Path() const { return FPath; }
  // `relative` below the folder; parent folders are made as needed.
  std::string At(const std::string& relative) const;
  std::string MakeFile(const std::string& relative, std::size_t size = 0) const;
  std::string MakeFolder(const std::string& relative) const;
  std::string MakeLink(const std::string& relative, const std::string& target) const;
  std::string MakeFifo(const std::string& relative) const;
  // A bound Unix socket: exists, yet is no file that can be opened.
  std::string MakeSocket(const std::string& relative) const;
  // `levels` folders one inside the other below `relative`, with names of
  // `nameLength` bytes and the 3-byte file "f.txt" beside each: a tree whose
  // paths may be far longer than a path can be. Returns the top folder.
  std::string MakeDeepTree(const std::string& relative, int levels, std::size_t nameLength) const;

 private:
  std::string FPath;
};
