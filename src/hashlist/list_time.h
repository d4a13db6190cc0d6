#pragma once
// When a list was made, so that a file that differs from it can be told
// modified since (a later modification time) from changed behind its time's
// back (a time that is not later).

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

// Nanoseconds since the epoch.
using TFileTime = std::int64_t;

TFileTime ModifiedTimeOf(const struct stat& attributes);

// The list file's modification time, unless it is a ".foh" list whose date line
// names another day (a list copied without its times): then the start of that
// day, local time. std::nullopt when the list file cannot be looked at.
std::optional<TFileTime> ListMadeTime(const std::string& listPath);
