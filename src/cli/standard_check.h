#pragma once
// veltrane-cli check on a coreutils or BSD tag checksum list: the list is read
// by the hash list layer's standard-list reader, its lines that cannot be used
// are reported with their numbers, and the rest is loaded as the list to check.

#include <optional>
#include <string>

#include "command.h"
#include "hashlist/list_algo.h"

class TMainWindow;

struct TStandardLineCounts {
  int Malformed = 0;  // an error only under --strict
  int Unchecked = 0;  // lines naming a file that cannot be checked: always an error
  int BagFaults = 0;  // what a bag's own files show wrong, which no line holds: always an error
};

// Loads `listPath` into the fresh `window`, with the algorithm `given` unless
// that is laUnknown. std::nullopt when the list was refused; the reason is on
// standard error then.
std::optional<TStandardLineCounts> LoadStandardList(TMainWindow& window, const std::string& listPath, TListAlgo given,
                                                    TCliStreams& io);
