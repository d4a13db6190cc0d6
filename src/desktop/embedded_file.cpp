/*
 * Looks up an embedded file by name with a linear scan.
 */
#include "desktop/embedded_files.h"

std::string_view EmbeddedFile(std::string_view name) {
  for (const TEmbeddedFile& file : EmbeddedFiles())
    if (file.Name == name) return file.Bytes;
  return {};
}
