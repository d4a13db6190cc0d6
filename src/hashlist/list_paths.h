#pragma once
// Where a hash list lies, what its backup is called, and which names a list
// can hold. Paths are byte strings with "/"; "/" alone is the whole file system.

#include <string>
#include <string_view>

// The part of `text` after its last "/"; the whole text when it holds none.
std::string_view LastPathName(std::string_view text);

// The file-system root has no name of its own, so its list needs one.
inline constexpr std::string_view FileSystemListName = "filesystem";

// The list of a root: inside a folder root and named after it, beside a file
// root as its name plus ".foh"; "/" gets "/filesystem.foh".
std::string ListPathOf(std::string_view rootPath, bool isFile);

// The name a root goes by on its body line: its last name, "/" for "/".
std::string RootBodyName(std::string_view rootPath);

// ".foh" replaced by ".old.foh".
std::string BackupPathOf(std::string_view listPath);

// The folder a list lies in and describes, without a trailing "/"; a relative
// path is taken from the working folder.
std::string ListFolderOf(std::string_view listPath);

// A name a list can hold and give back unchanged as one entry of its own folder:
// not empty, not "." or "..", and without "/", NUL or a line break.
bool IsListableName(std::string_view name);

// A name or path as a message shows it: line breaks become "?".
std::string ShownName(std::string_view name);
