#pragma once
// Loading a ".foh" or ".hsh" list into a fresh console window the way the
// window loads one given on its command line, for check and update.

#include <string>

#include "command.h"

class TMainWindow;
class TConsolePort;

// ExitOk when the list is loaded for checking; ExitUsage when it was refused,
// the reason being on standard error.
int LoadHashListToCheck(TMainWindow& window, TConsolePort& port, const std::string& listPath, TCliStreams& io);

// The system's reason when `path` cannot be opened and read as a file; empty when it can.
std::string WhyListUnreadable(const std::string& path);
