#pragma once
// Makes ".foh" and ".hsh" hash lists open with this program from the file
// manager and show its document icons, in the freedesktop way: a MIME package,
// a desktop entry, the icons in the hicolor theme and the default association in
// mimeapps.list, all for the one user.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop_env.h"

// The two list types, the desktop entry that opens them and the program's icon.
inline constexpr std::string_view FohType = "application/x-veltrane-foh";
inline constexpr std::string_view HshType = "application/x-veltrane-hsh";
inline constexpr std::string_view DesktopEntryName = "veltrane.desktop";

struct TRegistration {
  // Something was written, so the desktop's caches were refreshed.
  bool Written = false;
  // One line for every part that could not be written; the rest was still done.
  std::vector<std::string> Problems;
};

// Writes what is missing or stale, and nothing else:
// - the MIME package mime/packages/veltrane.xml, when missing or when it no
//   longer declares the list types and the checksum list type (the declarations hold no path, so a moved
//   program leaves it alone);
// - every icon file that is missing or differs from the program's own;
// - applications/veltrane.desktop, when its Exec line does not start the
//   program at `program`;
// - both list types' defaults in mimeapps.list's [Default Applications], when
//   another entry took them; never the checksum lists', which other programs
//   may open by default.
// Then runs env.Refresh once if anything was written. Never throws; nothing is
// written when the program's file is not at `program`.
TRegistration RegisterFileTypes(const std::string& program, const TDesktopEnv& env);

// What a start tells the user when the registration left something unwritten:
// what could not be written and why, a line each (the first few of many).
// Empty when nothing went wrong.
std::string RegistrationFailureText(const TRegistration& registration);

// The user's desktop entry for the program at `program`: the installed entry
// with the Exec and TryExec lines naming that path. Empty when the path cannot
// be written into a desktop entry (see ExecValue).
std::string UserDesktopEntry(const std::string& program);
