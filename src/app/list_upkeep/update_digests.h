#pragma once
// Digesting the files an update needs with the program's own run: a window of
// its own holds just those files and their folders as a list to check that
// holds no digests, so its run reads each once and stores what it computes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/run/run_reading.h"
#include "filelist/file_node.h"
#include "hashlist/list_algo.h"

class TFileTree;
class TTreeNode;
class TDateSource;
class TListUpdatePort;

struct TUpdateDigest {
  NodeCheck Code;      // ncHashed when Digest holds the file's digest
  std::string Digest;  // of the file's content at Size bytes
  std::int64_t Size;
  std::string Reason;  // for an unreadable file, when more is known than that
};

// The digests of `files`, nodes of `list` given in tree order, in the same order;
// nothing when the user stopped the run through `port`'s Abort flag. `listPath`
// is the list being updated, which the run's window loads as its list.
std::optional<std::vector<TUpdateDigest>> DigestListFiles(const std::string& listPath, const TFileTree& list,
                                                          const std::vector<TTreeNode*>& files, TListAlgo algorithm,
                                                          TListUpdatePort& port, const TDateSource& dates,
                                                          TRunReading reading);
