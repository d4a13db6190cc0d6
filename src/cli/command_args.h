#pragma once
// A command's arguments read against the options it declares: the options
// given, their values and the paths, with "--" ending the options. A word that
// starts with "-" and is no declared option is an unknown option, never a path
// ("-" alone is one: standard input).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_option.h"
#include "digest/hash.h"

struct TCommandArgs {
  std::vector<std::string> Paths;
  // The options given, by their declared Name ("-a" for "--algorithm" too).
  std::vector<std::string> Options;
  // The value of each option that takes one, by its declared Name.
  std::vector<std::pair<std::string, std::string>> Values;
  // The argument errors, each empty when there is none: the first option not
  // declared, as given; the first option that takes a value and was given again
  // (one value each: a second one is no later word that wins); the option that
  // ends the arguments without its value.
  std::string Unknown;
  std::string Repeated;
  std::string WithoutValue;

  // Of "-a ALGO", for the commands that declare it.
  bool AlgorithmGiven = false;
  std::optional<TDigestAlgo> Algorithm;  // empty when the given name is unknown
  std::string AlgorithmName;
};

TCommandArgs ParseCommandArgs(std::span<const std::string> args, std::span<const TCommandOption> declared);

bool HasOption(const TCommandArgs& args, std::string_view option);
// The value given to `option`; empty when it was not given.
std::string ValueOf(const TCommandArgs& args, std::string_view option);

struct TCliStreams;
// `io` with its progress line switched by "--quiet" (off) and "--progress" (on
// even when standard error is no terminal).
TCliStreams WithProgressChoice(const TCliStreams& io, const TCommandArgs& args);
