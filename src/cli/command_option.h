#pragma once
// An option as a command declares it: its spellings, the value it takes and its
// help. The parser, the help and the manual page's test all read this one
// declaration.

#include <string_view>

struct TCommandOption {
  std::string_view Name;   // the spelling messages use: "-a", "--jobs"
  std::string_view Alias;  // another spelling, or empty: "--algorithm"
  std::string_view Value;  // what follows it ("N", "FILE"); empty for a switch
  std::string_view Help;   // one paragraph, wrapped when printed

  bool IsSpelled(std::string_view word) const { return word == Name || (!Alias.empty() && word == Alias); }
};

// The algorithm of the commands that compute digests.
inline constexpr TCommandOption AlgorithmOption{"-a", "--algorithm", "ALGO",
                                                "the digest to compute (required; see ALGO below)"};

// The options of every command that reads files through the run.
inline constexpr TCommandOption QuietOption{"--quiet", "", "", "no progress line, also on a terminal"};
inline constexpr TCommandOption ProgressOption{"--progress", "", "",
                                               "a progress line also when standard error is no terminal"};
inline constexpr TCommandOption JobsOption{
    "--jobs", "", "N",
    "read N files at once, 1 to 64 (default: VELTRANE_JOBS, else one per core, with spinning disks and network "
    "file systems read one file at a time)"};
inline constexpr TCommandOption VerboseOption{
    "--verbose", "", "",
    "name the kind of device each path is read from and how many read it, and each link to a file read outside the "
    "list's folder (by update only with --verify)"};
