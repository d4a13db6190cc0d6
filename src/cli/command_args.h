#pragma once
// The arguments the subcommands share: "-a ALGO", the long options below and
// the paths, with "--" ending the options.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "digest/hash.h"

struct TCommandArgs {
  bool AlgorithmGiven = false;
  std::optional<TDigestAlgo> Algorithm;  // empty when the given name is unknown
  std::string AlgorithmName;
  std::vector<std::string> Paths;
  // Long options as given ("--new", "--quiet" ...); each command says which it takes.
  std::vector<std::string> Options;
  std::string Format;        // of "--format FORMAT"
  std::string Report;        // of "--report FILE"
  std::string ReportFormat;  // of "--report-format FORMAT"
  std::string Jobs;          // of "--jobs N"
  // The first option that takes a value and was given again ("-a" for either
  // spelling of it); empty when none was. One value each: a second one is no
  // later word that wins.
  std::string Repeated;
};

// The long options that ParseCommandArgs knows; anything else is a path.
inline constexpr std::string_view KnownOptions[] = {
    "--new",   "--strict",       "--quiet",        "--progress",      "--format", "--report", "--verify",
    "--force", "--drop-missing", "--keep-missing", "--report-format", "--jobs",   "--verbose"};

bool HasOption(const TCommandArgs& args, std::string_view option);
// The first option given that `allowed` does not hold; empty when there is none.
std::string OptionNotIn(const TCommandArgs& args, std::initializer_list<std::string_view> allowed);

TCommandArgs ParseCommandArgs(std::span<const std::string> args);

struct TCliStreams;
// `io` with its progress line switched by "--quiet" (off) and "--progress" (on
// even when standard error is no terminal).
TCliStreams WithProgressChoice(const TCliStreams& io, const TCommandArgs& args);
