#pragma once
// The files the registration writes into the user's data folder (the MIME
// package, the desktop entry it starts from, the icons), built into the program
// from src/desktop/data so that it needs no installed copy of them.

#include <span>
#include <string_view>

struct TEmbeddedFile {
  std::string_view Name;  // relative to src/desktop/data: "veltrane.xml", "icons/hicolor/16x16/apps/veltrane.png"
  std::string_view Bytes;
};

std::span<const TEmbeddedFile> EmbeddedFiles();
// Empty when there is no such file.
std::string_view EmbeddedFile(std::string_view name);
