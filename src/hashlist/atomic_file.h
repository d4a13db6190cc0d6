#pragma once
// Putting a new hash list in place of the previous one so that no failure, full
// disk or power cut leaves a partial list, and so that nothing but the program's
// own lists is ever moved, replaced or deleted on the way.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TListSave {
  enum TResult : std::uint8_t {
    lsWritten,
    lsNameTaken,  // the list's or the backup's name holds something that is no list of ours
    lsFailed,     // the new list could not be written or put in place
  };
  TResult Result = lsWritten;
  std::string Path;    // lsNameTaken: the name that is taken
  std::string Reason;  // lsNameTaken: what stands there; lsFailed: the system's reason
  // Files at the names of a save's temporary files, in the list's folder, that
  // hold no list a save of that folder wrote: left as they are.
  std::vector<std::string> KeptTemporaryFiles = {};
};

// Hands every block of the list's text, in order, to `put`; false when `put`
// returned false.
using TTextSource = std::function<bool(const std::function<bool(std::string_view block)>& put)>;

// Writes `text` to a temporary file in the folder of `path` and flushes it to
// disk; only then links the list at `path` to `backupPath` (replacing an older
// backup) and renames the new file over `path`, so that a list stands at `path`
// at every moment. The file at `path` and at `backupPath` is touched only when
// it is a hash list: anything else there (a user's file, a folder, a link,
// which is never followed) makes the save write nothing. On failure the
// temporary file is removed and the old list is still at `path`.
// Temporary files of earlier saves that could not finish, in that folder, are
// removed first: only those that are a save's (IsOwnTemporaryFile); any other
// file at such a name is kept and named in KeptTemporaryFiles.
TListSave SaveListFile(const std::string& path, const std::string& backupPath, const TTextSource& text);

// Tells from the regular file open as `fd` whether a report may replace it.
using TOpenFileTest = std::function<bool(int fd)>;

// Puts a report at `path` the same way. It goes to a free name or replaces a
// report that `isReport` recognises, nothing else: not a hash list, not any
// other file, folder or link, nor a name a save keeps for a list, its backup
// or its temporary files; those make it write nothing (lsNameTaken).
TListSave SaveReportFile(const std::string& path, std::string_view text, const TOpenFileTest& isReport);

// What SaveReportFile would find at `path`, without writing: lsWritten when a
// report may go there.
TListSave ReportPlaceOf(const std::string& path, const TOpenFileTest& isReport);

// Whether `name` is the name of a save's temporary file, which no scan takes in.
bool IsListTemporaryName(std::string_view name);

// Whether `path` is a temporary file of a save of a list in its folder: of the
// temporary name, a regular file, not a link, and holding the start of such a
// list, whole or cut short at any byte (a save killed while it wrote, on a file
// system where it writes under the name from the start), or held by a save
// that is still running. The list is of that folder or of a file in it.
bool IsOwnTemporaryFile(const std::string& path);

// For tests of a save that fails or ends at each step in turn: called before
// every step that changes the disk, with the step's name; when it returns
// false, the step fails as a refusing disk would fail it. nullptr for none.
using TSaveStepProbe = bool (*)(std::string_view step);
void SetSaveStepProbe(TSaveStepProbe probe);

// For tests of a file system without unnamed files (O_TMPFILE), where a save
// writes its list under a temporary name from the first byte: false makes
// every save do so.
void SetUnnamedTemporaryFiles(bool tried);
