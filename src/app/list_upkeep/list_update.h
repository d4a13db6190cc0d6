#pragma once
// Writing a ".foh" list again after it has been loaded (and maybe checked): the
// files it lists keep their stored digests without being read, files added
// below its folders since are digested and added, and missing entries go only
// when the user says so. The list is saved the way a run saves it, the previous
// one becoming its ".old.foh" backup.

#include <cstdint>
#include <string>
#include <vector>

#include "app/run/run_reading.h"
#include "filelist/precheck_view.h"
#include "hashlist/list_algo.h"

class TFileTree;
class TDateSource;

// What to do with the entries of a list that are no longer on disk.
enum TMissingChoice : std::uint8_t { mcDrop, mcKeep, mcCancel };

// What an update asks of whoever shows it. The precheck view's Abort flag stops
// the update while it looks for new files or digests them; nothing is written then.
class TListUpdatePort : public TPrecheckView {
 public:
  // `files` listed files differ from the list (BAD): true takes their current
  // content into the list, false leaves the list as it is.
  virtual bool TakeBadFiles(std::int32_t files) = 0;
  // `entries` listed files and folders are missing: drop them from the list,
  // keep them in it as they are, or leave the list as it is.
  virtual TMissingChoice AskAboutMissing(std::int32_t entries) = 0;
};

struct TUpdatedEntry {
  std::string Path;  // full path
  bool IsFolder;
};

// An entry the update names with why: an unreadable file or a folder it cannot
// list, or a listed entry that another kind of entry has replaced.
struct TUpdateNotice {
  std::string Path;  // full path
  bool IsFolder;
  std::string Reason;  // empty when nothing more is known
};

struct TListUpdate {
  enum TResult : std::uint8_t {
    urWritten,
    urBadFiles,     // refused: some listed files are BAD
    urMissing,      // refused: some listed entries are missing
    urNothingLeft,  // the list's root itself is missing, and missing entries were to go
    urStopped,      // the user stopped the update
    urNotSaved,     // the save failed or found the name taken; the user has been told
    urNamesItself,  // refused: the list names itself, or its backup, as an entry
  };
  TResult Result = urWritten;
  std::string ListPath;                // the list written
  std::vector<TUpdatedEntry> Added;    // new files and folders, in list order
  std::vector<TUpdatedEntry> Dropped;  // missing entries taken out
  // Listed files whose entries got a new digest: BAD files taken as they are
  // now, and files for which the list held no digest.
  std::vector<std::string> Renewed;
  // Files that could not be read and folders that could not be listed, listed
  // or new. A new file is listed as a calculation lists it, a listed one keeps
  // its stored digest; what a folder holds is taken as the list had it.
  std::vector<TUpdateNotice> Unreadable;
  // Listed entries that another kind of entry has replaced, with what stands
  // there; they go with what they held, and what replaced them is new.
  std::vector<TUpdateNotice> Replaced;
  // Entries a hand-made list names more than once: written once, the first
  // time; a repeated folder's entries go into the first.
  std::vector<TUpdatedEntry> Duplicates;
  std::vector<std::string> Bad;        // the BAD files, when they were not taken
  std::vector<TUpdatedEntry> Missing;  // listed entries not on disk
  std::int32_t Kept = 0;               // listed files seen on disk and written with their stored digests

  // Written with nothing the user should look at: no unreadable, replaced or
  // repeated entry.
  bool IsWhole() const { return Unreadable.empty() && Replaced.empty() && Duplicates.empty(); }
};

// Updates the ".foh" list at `listPath`, loaded into `checked` as the loader
// leaves it or as a check run leaves it, with `algorithm` as its header names it.
// Only the new files, the BAD files taken and the files without a digest are read,
// by `reading`'s readers.
TListUpdate UpdateHashList(const TFileTree& checked, const std::string& listPath, TListAlgo algorithm,
                           TListUpdatePort& port, const TDateSource& dates, TRunReading reading = {});
