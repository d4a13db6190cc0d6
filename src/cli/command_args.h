#pragma once
// The arguments the subcommands share: "-a ALGO" and the paths, with "--"
// ending the options.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "digest/hash.h"

struct TCommandArgs {
  bool AlgorithmGiven = false;
  std::optional<TDigestAlgo> Algorithm;  // empty when the given name is unknown
  std::string AlgorithmName;
  std::vector<std::string> Paths;
};

TCommandArgs ParseCommandArgs(std::span<const std::string> args);
