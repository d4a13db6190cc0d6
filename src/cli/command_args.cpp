/*
 * Splits a subcommand's arguments into paths, option names and option values against its declared
 * options. For the caller to report, it records the first unknown option, the first repeated
 * valued option and a valued option that comes last without its value. HasOption and ValueOf then
 * look up the canonical names it stored.
 */
#include "command_args.h"

#include <algorithm>

#include "algorithm_names.h"
#include "command.h"

namespace {

const TCommandOption* Declared(std::span<const TCommandOption> declared, std::string_view word) {
  auto found = std::ranges::find_if(declared, [word](const TCommandOption& o) { return o.IsSpelled(word); });
  return found == declared.end() ? nullptr : &*found;
}

// A lone "-" is a path, not an option.
bool IsOptionWord(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

TCommandArgs ParseCommandArgs(std::span<const std::string> args, std::span<const TCommandOption> declared) {
  TCommandArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") {
      parsed.Paths.insert(parsed.Paths.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (!IsOptionWord(word)) {
      parsed.Paths.push_back(word);
      continue;
    }
    const TCommandOption* option = Declared(declared, word);
    if (!option) {
      // Only the first unknown word is kept; later ones are dropped.
      if (parsed.Unknown.empty()) parsed.Unknown = word;
      continue;
    }
    std::string name(option->Name);
    if (!option->Value.empty()) {
      if (i + 1 == args.size()) {
        // The parse stops here, and the option is not added to Options.
        parsed.WithoutValue = name;
        break;
      }
      // For a valued option given twice, the first value is kept and the name is recorded as
      // repeated.
      if (HasOption(parsed, name) && parsed.Repeated.empty()) parsed.Repeated = name;
      if (!HasOption(parsed, name)) parsed.Values.emplace_back(name, args[i + 1]);
      ++i;
    }
    // A flag given twice is simply listed twice; only valued options count as repeated.
    parsed.Options.push_back(std::move(name));
  }
  if (HasOption(parsed, "-a")) {
    parsed.AlgorithmGiven = true;
    parsed.AlgorithmName = ValueOf(parsed, "-a");
    parsed.Algorithm = AlgorithmOfName(parsed.AlgorithmName);
  }
  return parsed;
}

bool HasOption(const TCommandArgs& args, std::string_view option) {
  return std::ranges::find(args.Options, option) != args.Options.end();
}

std::string ValueOf(const TCommandArgs& args, std::string_view option) {
  auto found = std::ranges::find_if(args.Values, [option](const auto& value) { return value.first == option; });
  return found == args.Values.end() ? std::string() : found->second;
}

TCliStreams WithProgressChoice(const TCliStreams& io, const TCommandArgs& args) {
  TCliStreams chosen = io;
  if (HasOption(args, "--progress")) chosen.ErrIsTerminal = true;
  // --quiet is applied last, so it wins when both options are given.
  if (HasOption(args, "--quiet")) chosen.ErrIsTerminal = false;
  return chosen;
}
