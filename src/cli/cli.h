#pragma once
#include <span>
#include <string>

#include "command.h"

// Dispatches to the subcommand named by the first argument; --help lists them all.
int RunCli(std::span<const std::string> args, TCliStreams& io);

// Every subcommand, in the order the help lists them.
std::span<const TCommand* const> AllCommands();
