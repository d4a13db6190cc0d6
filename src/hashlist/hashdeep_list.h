#pragma once
// hashdeep's and md5deep's audit files: a "%%%% HASHDEEP-1.0" line, a
// "%%%% size,md5,sha256,filename" line that names the columns, "## " comments,
// then one "size,DIGEST,...,name" row per file. hashdeep writes absolute names
// unless told otherwise; the name is the rest of the row and may hold commas.

#include <cstdint>
#include <string>
#include <string_view>

#include "hashlist/list_algo.h"
#include "hashlist/standard_list.h"

// True when `text` opens with the audit file's first line.
bool IsHashdeepText(std::string_view text);

// Reads an audit file. Of its digest columns the one of `given` is checked, or
// when that is laUnknown the first one this program has. Relative names are
// taken from the list's folder, absolute ones as they are (the list's Base is
// then "/"); a row of the other kind is not checked. Throws TStandardListError.
TStandardList ParseHashdeepList(std::string_view text, TListAlgo given);

// The column name hashdeep gives the algorithm ("sha256"); empty for the
// algorithms hashdeep does not compute, whose lists it could not audit with.
std::string_view HashdeepColumnOf(TListAlgo code);

// The two header lines and the comments, for a list of `code`'s digests.
std::string HashdeepHeader(TListAlgo code, std::string_view invokedFrom);

// One row: the file's size, its digest in small letters and its name.
std::string HashdeepRow(std::int64_t size, const std::string& digest, const std::string& name);
