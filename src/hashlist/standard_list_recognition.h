#pragma once
// Telling another tool's checksum list from a file to digest, for a path that
// comes into an empty window: by its name ("SHA256SUMS", "photos.sha256",
// "CHECKSUMS", "disk.md5", "album.sfv", a BagIt bag's "manifest-sha256.txt")
// or, for any other name, by its start: a first line in the BSD tag form that
// rhash --bsd and BSD's tools write, hashdeep's header, or an .sfv list's comments.

#include <string>
#include <string_view>

// True for a name that says the file is a checksum list, with or without
// naming its algorithm.
bool IsStandardListName(std::string_view fileName);

// True when `path` is a regular file with such a name, or whose first line
// that is no comment, nor the armour of a clear-signed message, is a BSD tag
// line of an algorithm this program has, or that opens as hashdeep's audit
// files or .sfv lists do.
// Every problem is simply false; FIFOs, sockets and devices are never opened.
bool IsStandardListFile(const std::string& path);
