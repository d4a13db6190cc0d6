#pragma once
// BagIt bags (RFC 8493): a folder with "bagit.txt", the payload under "data/",
// a payload manifest "manifest-ALG.txt" per algorithm, and optionally
// "bag-info.txt" and tag manifests "tagmanifest-ALG.txt" for the files beside
// "data/". A manifest line is "CHECKSUM  data/name", the name with LF, CR and
// "%" percent-encoded.
//
// A bag is read as a checksum list whose folder is the bag's: the entries of
// one payload manifest and of the tag manifest of the same algorithm, which
// the check then digests, and the other payload manifests' digests, which the
// check verifies after them. The rest is validated here: the bag's
// declaration, every payload file in every payload manifest, the payload's
// size and count against "Payload-Oxum", and the tag manifests of the other
// algorithms, whose small files are digested here. Whatever fails is a
// problem that fails the check.

#include <optional>
#include <string>
#include <string_view>

#include "hashlist/list_algo.h"
#include "hashlist/standard_list.h"

// True when `path` is a folder holding "bagit.txt" and a payload manifest of
// an algorithm this program has.
bool IsBagFolder(const std::string& path);

// The bag's folder when `path` is one of its payload or tag manifests.
std::optional<std::string> BagOfManifest(const std::string& path);

// Reads and validates the bag in `bagFolder`. The payload manifest checked is
// `manifestName` when that is not empty, else the one of `given` when that is
// not laUnknown, else the strongest the bag has. Throws TStandardListError
// when no manifest can be used, TListFileError when one cannot be read.
TStandardList ReadBag(const std::string& bagFolder, std::string_view manifestName, TListAlgo given);

// A manifest's name of a file: LF, CR and "%" percent-encoded.
std::string BagEncodedName(std::string_view name);

// A payload manifest's line of the file `name` below "data/", its digest in small letters.
std::string BagManifestLine(std::string_view digest, std::string_view name);

// The manifest that holds digests of `code`: "manifest-sha256.txt"; empty for
// algorithms BagIt names none for.
std::string BagManifestName(TListAlgo code);
