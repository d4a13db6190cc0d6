#pragma once
// What the disk says about a path: its size, and whether it is there and can be
// read. A file's test asks for read permission rather than opening the file;
// only TestFileKeepingOpen opens, regular files alone and without waiting, so
// nothing here ever blocks.
//
// The tests that take a folder descriptor look `name` up relative to that open
// folder, which spares the walk along the full path for every entry of a scan;
// AT_FDCWD with a full path tests the path itself.

#include <cstdint>
#include <string>

#include "filelist/file_node.h"
#include "filelist/result_details.h"

class TEventPump;
class TReadableFile;

// Size in bytes from the file's attributes, following links; -1 when they cannot be read.
std::int64_t FileSizeOf(const std::string& path);

// What a failed look at an entry (its errno) says: missing when nothing is
// there, unreadable when something may be there that cannot be reached.
NodeCheck CheckOfFailedLook(int error);
TEntryResult ResultOfFailedLook(int error);

// ncNone, ncBad, ncMiss or ncUnreadable. isFile 1 tests a file, anything else a
// folder, which is unreadable when it cannot be listed.
// expectedSize -1 skips the size comparison. Pumps events once first, since callers
// run it for every node of long loops.
NodeCheck CheckEntry(TEventPump& pump, const std::string& path, std::uint8_t isFile, std::int64_t expectedSize);
NodeCheck CheckEntryAt(TEventPump& pump, int folderFd, const char* name, std::uint8_t isFile,
                       std::int64_t expectedSize);
// CheckEntryAt with why the entry got its code.
TEntryResult TestEntryAt(TEventPump& pump, int folderFd, const char* name, std::uint8_t isFile,
                         std::int64_t expectedSize);

// TestEntryAt of a file that, when it passes (ncNone), stays open in `file` for
// its digest; on any other code `file` is closed. `listedSize` is the size the
// tree holds for a file that a listing of its folder named regular (-1: none
// did): a file that is read at one go is then opened on that word, without a
// look of its own, and its look after reading stands for the test
// (TReadableFile::OnListing). One that cannot be opened so gets the full test.
TEntryResult TestFileKeepingOpen(TEventPump& pump, int folderFd, const char* name, std::int64_t expectedSize,
                                 TReadableFile& file, std::int64_t listedSize = -1);

// A file's test and size from one look at its attributes; what the scan needs for
// every file it meets.
struct TFileProbe {
  NodeCheck Code;     // ncNone, ncMiss or ncUnreadable
  std::int64_t Size;  // as FileSizeOf gives it
  TResultReason Reason = rrNone;
  int Error = 0;  // errno behind rrCannotOpen
};
TFileProbe ProbeFile(int folderFd, const char* name);
