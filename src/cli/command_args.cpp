#include "command_args.h"

#include <algorithm>

#include "algorithm_names.h"
#include "command.h"

namespace {

// Where the value of an option that takes one goes; nullptr for any other argument.
std::string* ValueOf(TCommandArgs& parsed, std::string_view option) {
  if (option == "--format") return &parsed.Format;
  if (option == "--report") return &parsed.Report;
  if (option == "--report-format") return &parsed.ReportFormat;
  if (option == "--jobs") return &parsed.Jobs;
  return nullptr;
}

}  // namespace

TCommandArgs ParseCommandArgs(std::span<const std::string> args) {
  TCommandArgs parsed;
  auto noteRepeat = [&parsed](bool given, std::string_view option) {
    if (given && parsed.Repeated.empty()) parsed.Repeated = option;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "-a" || args[i] == "--algorithm") && i + 1 < args.size()) {
      noteRepeat(parsed.AlgorithmGiven, "-a");
      parsed.AlgorithmGiven = true;
      parsed.AlgorithmName = args[++i];
      parsed.Algorithm = AlgorithmOfName(parsed.AlgorithmName);
    } else if (std::string* value = ValueOf(parsed, args[i]); value && i + 1 < args.size()) {
      noteRepeat(HasOption(parsed, args[i]), args[i]);
      parsed.Options.push_back(args[i]);
      *value = args[++i];
    } else if (std::ranges::find(KnownOptions, args[i]) != std::end(KnownOptions)) {
      parsed.Options.push_back(args[i]);
    } else if (args[i] == "-a" || args[i] == "--algorithm") {
      continue;  // with no name after it, the algorithm is missing
    } else if (args[i] == "--") {
      parsed.Paths.insert(parsed.Paths.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    } else {
      parsed.Paths.push_back(args[i]);
    }
  }
  return parsed;
}

bool HasOption(const TCommandArgs& args, std::string_view option) {
  return std::ranges::find(args.Options, option) != args.Options.end();
}

std::string OptionNotIn(const TCommandArgs& args, std::initializer_list<std::string_view> allowed) {
  for (const std::string& option : args.Options) {
    if (std::ranges::find(allowed, option) == allowed.end()) return option;
  }
  return {};
}

TCliStreams WithProgressChoice(const TCliStreams& io, const TCommandArgs& args) {
  TCliStreams chosen = io;
  if (HasOption(args, "--progress")) chosen.ErrIsTerminal = true;
  if (HasOption(args, "--quiet")) chosen.ErrIsTerminal = false;
  return chosen;
}
