#pragma once
// Reading and replacing the small files of the user's desktop folders. Nothing
// here throws: a failure comes back as a text for the report, and a file is
// either replaced whole or left as it was.

#include <optional>
#include <string>
#include <string_view>

// The bytes of a regular file of at most 1 MiB; nullopt for anything else (no
// such file, a folder, a FIFO, which is never opened in a way that can block,
// or a file too large to be one of ours).
std::optional<std::string> ReadSmallFile(const std::string& path);

// Puts `bytes` at `path` with permission bits `mode` through a temporary file
// beside it, making the parent folders first; a link at `path` is replaced, not
// followed. Returns an empty text on success, else what went wrong.
std::string ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode);

// The file that a symbolic link at `path` finally names, else `path`.
std::string LinkedFile(const std::string& path);

// Makes `path` a symbolic link to `target`, replacing what was there (but not a
// folder). Same result as ReplaceFile.
std::string ReplaceWithLink(const std::string& path, const std::string& target);

// The target of the symbolic link at `path`; nullopt when it is not a link.
std::optional<std::string> LinkTarget(const std::string& path);

// True when `path` is a regular file, links followed.
bool IsRegularFile(const std::string& path);

// True when `path` is a regular file (links followed) that its owner may run.
bool IsExecutableFile(const std::string& path);
