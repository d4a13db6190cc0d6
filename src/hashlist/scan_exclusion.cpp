#include "hashlist/scan_exclusion.h"

#include <string>

#include "hashlist/atomic_file.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_recognition.h"

TLeftOutTest LeftOutOfScan(std::string_view rootPath) {
  std::string listPath = ListPathOf(rootPath, false);
  std::string backupPath = BackupPathOf(listPath);
  return [listPath = std::move(listPath), backupPath = std::move(backupPath)](const std::string& path) {
    return path == listPath || path == backupPath || IsListTemporaryName(LastPathName(path)) || IsHashListFile(path);
  };
}
