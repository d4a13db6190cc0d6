#pragma once
// What a scan of a root leaves out, so that a list never holds itself.

#include <string_view>

#include "filelist/folder_scan.h"

// Every hash list, the temporary files of saves, and the names the root's own
// list and its backup take, whatever stands there: a list that names them could
// never pass its own check.
TLeftOutTest LeftOutOfScan(std::string_view rootPath);
