#pragma once
// What veltrane-cli tells of a command: its usage line, its help with every
// option it declares, and the nearest option to one it does not know.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "command.h"

// "usage: veltrane-cli SYNOPSIS", with which every argument error ends.
void PrintUsage(const TCommand& command, std::ostream& out);

inline constexpr std::string_view UsageLead = "usage: ";

// `lead`, "veltrane-cli SYNOPSIS", then the summary and the options, wrapped
// to the terminal's customary 80 columns.
void PrintCommandHelp(const TCommand& command, std::ostream& out, std::string_view lead = {});

// The declared spelling nearest to `given` when it is near enough to be a slip
// of the keys ("--drop-mising" for "--drop-missing"); empty when none is.
std::string NearestOption(std::string_view given, std::span<const TCommandOption> declared);

// "unknown algorithm" with the names there are.
void TellUnknownAlgorithm(const TCommand& command, std::string_view name, std::ostream& err);
