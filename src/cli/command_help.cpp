#include "command_help.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "algorithm_names.h"
#include "printable_name.h"

namespace {

constexpr std::size_t LineWidth = 80;
constexpr std::size_t HelpColumn = 24;  // where an option's help starts

// `text` wrapped at blanks, every line but the first starting at `indent`;
// the first continues a line already `used` columns wide.
void PrintWrapped(std::ostream& out, std::string_view text, std::size_t indent, std::size_t used) {
  std::size_t column = used;
  bool lineStarted = false;
  while (!text.empty()) {
    std::size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (lineStarted && column + 1 + word.size() > LineWidth) {
      out << "\n" << std::string(indent, ' ');
      column = indent;
      lineStarted = false;
    }
    if (lineStarted) {
      out << ' ';
      ++column;
    }
    out << word;
    column += word.size();
    lineStarted = true;
  }
  out << "\n";
}

std::string Spelling(const TCommandOption& option) {
  std::string spelled(option.Name);
  if (!option.Alias.empty()) spelled.append(", ").append(option.Alias);
  if (!option.Value.empty()) spelled.append(" ").append(option.Value);
  return spelled;
}

// Edits that turn one word into the other, a swap of two neighbours counting
// as one edit, as a hurried hand makes it.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  std::iota(d[0].begin(), d[0].end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// "veltrane-cli SYNOPSIS" on a line already `used` columns wide, the
// synopsis wrapped below the command's name.
void PrintSynopsis(const TCommand& command, std::ostream& out, std::size_t used) {
  constexpr std::string_view Program = "veltrane-cli ";
  out << Program;
  PrintWrapped(out, command.Synopsis(), used + Program.size() + command.Name().size() + 1, used + Program.size());
}

}  // namespace

void PrintUsage(const TCommand& command, std::ostream& out) {
  out << UsageLead;
  PrintSynopsis(command, out, UsageLead.size());
}

void PrintCommandHelp(const TCommand& command, std::ostream& out, std::string_view lead) {
  out << lead;
  PrintSynopsis(command, out, lead.size());
  out << "  ";
  PrintWrapped(out, command.Summary(), 2, 2);
  for (const TCommandOption& option : command.Options()) {
    std::string spelled = "  " + Spelling(option);
    out << spelled;
    if (spelled.size() + 2 > HelpColumn) {
      out << "\n" << std::string(HelpColumn, ' ');
    } else {
      out << std::string(HelpColumn - spelled.size(), ' ');
    }
    PrintWrapped(out, option.Help, HelpColumn, HelpColumn);
  }
}

std::string NearestOption(std::string_view given, std::span<const TCommandOption> declared) {
  std::string_view nearest;
  std::size_t best = 0;
  for (const TCommandOption& option : declared) {
    for (std::string_view spelling : {option.Name, option.Alias}) {
      if (spelling.empty()) continue;
      std::size_t distance = EditDistance(given, spelling);
      // A third of the longer word may be wrong; "-x" is no slip for "-a".
      bool near = distance * 3 <= std::max(given.size(), spelling.size());
      if (near && (nearest.empty() || distance < best)) {
        nearest = spelling;
        best = distance;
      }
    }
  }
  return std::string(nearest);
}

void TellUnknownAlgorithm(const TCommand& command, std::string_view name, std::ostream& err) {
  err << "veltrane-cli " << command.Name() << ": unknown algorithm \"" << PrintableName(name) << "\" (one of "
      << AlgorithmCaptions() << ")\n";
}
