#include "command_args.h"

#include "algorithm_names.h"

TCommandArgs ParseCommandArgs(std::span<const std::string> args) {
  TCommandArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "-a" || args[i] == "--algorithm") && i + 1 < args.size()) {
      parsed.AlgorithmGiven = true;
      parsed.AlgorithmName = args[++i];
      parsed.Algorithm = AlgorithmOfName(parsed.AlgorithmName);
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
