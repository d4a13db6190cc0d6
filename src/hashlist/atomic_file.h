#pragma once
// Replacing a file so that no failure, full disk or power cut leaves a partial
// file in its place.

#include <string>
#include <string_view>

// Writes `text` to a temporary file in the folder of `path` and flushes it to
// disk; only then moves a file already at `path` to `backupPath` (replacing an
// older backup; either step may fail without harm) and renames the new file into
// place. False when the new file could not be put in place: the temporary file is
// removed, and the old file is at `path` or, if it was moved, at `backupPath`.
bool ReplaceFileKeepingBackup(const std::string& path, const std::string& backupPath, std::string_view text);
