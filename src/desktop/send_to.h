#pragma once
// The file managers' "send to": files and folders picked in Nautilus or Dolphin
// are handed to the program on its command line.

#include <cstdint>
#include <string>

#include "desktop/desktop_env.h"

enum TSendToOutcome : std::uint8_t {
  soCurrent,    // every entry was current; nothing written
  soWritten,    // an entry was missing or stale and has been written
  soNoProgram,  // no file at the program's path; nothing done
  soFailed,     // an entry could not be written: the window says "shortcut create failure!"
};

// Two entries, named after the executable's file name, so a renamed program adds
// its own and leaves the old ones:
// - nautilus/scripts/<name>: a symbolic link to `program` (Nautilus runs it with
//   the selected names, relative to the folder it runs it in);
// - kio/servicemenus/<name>.desktop: an executable Dolphin service menu whose
//   one action, "Send to <name>", runs `program` with %F for files and folders.
// Each is written when missing, when it points at another program or when it
// passes other arguments, and left alone when current. Both are tried even when
// the first fails. Never throws.
TSendToOutcome EnsureSendToShortcut(const std::string& program, const TDesktopEnv& env);

// The service menu for the program at `program` named `name`; empty when the
// path or the name cannot be written into a desktop entry.
std::string ServiceMenu(const std::string& program, const std::string& name);
