// The options each command declares, held against its help, the general help,
// the manual page and the README, and an option that the command does not
// declare, told by its name with the nearest one it does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

// Finds the command by its exact name among AllCommands(); a name no command has throws
// std::invalid_argument carrying that name, which fails the test that asked for it.
const TCommand& CommandNamed(std::string_view name) {
  for (const TCommand* command : AllCommands()) {
    if (command->Name() == name) return *command;
  }
  throw std::invalid_argument(std::string(name));
}

// Collects only each option's Name, never its Alias or Value, so a synopsis compared against this
// set must spell every option by that name alone.
std::set<std::string> DeclaredNames(const TCommand& command) {
  std::set<std::string> names;
  for (const TCommandOption& option : command.Options()) names.emplace(option.Name);
  return names;
}

// The words of `text` that are options: "-a", "--report-format", not the
// "-cli" of "veltrane-cli".
std::set<std::string> OptionWords(std::string_view text) {
  std::set<std::string> words;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A dash starts a word only at the start of the text or after a character that is neither a
    // letter, a digit nor a dash, so the inner dash of "veltrane-cli" and the second dash of "--x"
    // never start one.
    bool starts = text[at] == '-' &&
                  (at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '-'));
    if (!starts) continue;
    std::size_t end = at + 1;
    // At most one more dash is taken, and a lowercase letter must follow the dashes: "-" alone,
    // "-X" and "---x" all give no word.
    if (end < text.size() && text[end] == '-') ++end;
    if (end == text.size() || !std::islower(static_cast<unsigned char>(text[end]))) continue;
    while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
    // The word runs over lowercase letters and dashes and stops at anything else, so "--jobs=2"
    // gives "--jobs" and "-a MD5" gives "-a".
    words.emplace(text.substr(at, end - at));
    // Resuming at `end` lets the loop's step skip the character that ended the word, which is
    // neither a lowercase letter nor a dash and so cannot begin one.
    at = end;
  }
  return words;
}

// The manual page with roff's minus signs ("\-") read as the hyphens they
// print, and without its changes of font.
class TManualPage {
 public:
  TManualPage() {
    // A manual that cannot be opened leaves FText empty, which SynopsisNamesEachAndNoOther asserts
    // against before comparing anything.
    std::ifstream file(VELTRANE_MANUAL);
    std::string roff((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (std::size_t at = 0; at < roff.size(); ++at) {
      // Adding 2 here and the loop's own step drop all three characters of an escape such as
      // "\fB", so "\fB--quiet\fR" reads as "--quiet".
      if (roff.compare(at, 2, "\\f") == 0) {
        at += 2;  // a change of font: \fB, \fI, \fR, \fP
        continue;
      }
      // For "\-" only the backslash is skipped and the next line copies the dash, so "\-\-jobs"
      // reads as "--jobs".
      if (roff.compare(at, 2, "\\-") == 0) ++at;
      FText += roff[at];
    }
  }
  bool Empty() const { return FText.empty(); }

  // From ".B veltrane-cli COMMAND" to the line break that ends it.
  std::string Synopsis(std::string_view command) const {
    // The head must fill a whole line, so a command is not matched by a longer command name that
    // begins with it.
    std::string head = "\n.B veltrane-cli " + std::string(command) + "\n";
    std::size_t start = FText.find(head);
    // A command missing from the manual gives an empty synopsis, which fails the comparison unless
    // the command declares no options.
    if (start == std::string::npos) return {};
    // With no "\n.br\n" after the head, find gives npos and substr clamps, so the synopsis runs to
    // the end of the text.
    return FText.substr(start, FText.find("\n.br\n", start) - start);
  }

  // Each entry of the OPTIONS section: its tag line, then its text.
  std::vector<std::pair<std::string, std::string>> OptionEntries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    std::size_t start = FText.find("\n.SH OPTIONS\n");
    // The section ends at the next ".SH " heading, so entries of later sections are never read.
    std::size_t end = FText.find("\n.SH ", start + 1);
    std::string_view section = std::string_view(FText).substr(start, end - start);
    for (std::size_t at = section.find("\n.TP\n"); at != std::string_view::npos;) {
      // The marker "\n.TP\n" is five characters long, so the tag line begins right after it and
      // ends at the next line break.
      std::size_t tag = at + 5;
      std::size_t text = section.find('\n', tag) + 1;
      // For the last entry `next` is npos; substr clamps the text to the section's end and the
      // loop then stops.
      std::size_t next = section.find("\n.TP\n", text);
      entries.emplace_back(section.substr(tag, text - tag), section.substr(text, next - text));
      at = next;
    }
    return entries;
  }

 private:
  std::string FText;
};

// The README's synopsis of a command: its line in the list of commands and the
// lines that go on with it, without their comments.
std::string ReadmeSynopsis(std::string_view command) {
  std::ifstream file(VELTRANE_README);
  // The README lists each command on a line indented by four spaces; the trailing space keeps a
  // command from matching a longer name that begins with it.
  std::string head = "    veltrane-cli " + std::string(command) + " ";
  std::string synopsis;
  for (std::string line; std::getline(file, line);) {
    bool first = synopsis.empty() && line.starts_with(head);
    // Lines indented by at least five spaces continue the synopsis once its first line is found.
    bool goesOn = !synopsis.empty() && line.starts_with("     ");
    if (!first && !goesOn) {
      // The first line that neither starts nor continues the synopsis ends it; lines before the
      // synopsis is found are skipped.
      if (!synopsis.empty()) break;
      continue;
    }
    // Everything from a '#' on is dropped; with no '#' find gives npos and the whole line is kept.
    synopsis += line.substr(0, line.find('#')) + "\n";
  }
  return synopsis;
}

// Runs the CLI in process with empty standard input, expects exit code 0 and returns standard
// output alone; standard error is discarded.
std::string HelpOf(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  TCliStreams io{in, out, err};
  EXPECT_EQ(RunCli(args, io), 0);
  return out.str();
}

// Whether `help` holds a line that starts with the option as spelled.
bool ListsOption(const std::string& help, const std::string& spelled) {
  // Every occurrence after a line break and two spaces is tried, since an earlier one may be a
  // longer option that begins with the same text; a help whose very first line is the option is
  // not matched, having no line break before it.
  for (std::size_t at = help.find("\n  " + spelled); at != std::string::npos;
       at = help.find("\n  " + spelled, at + 1)) {
    // The match counts only if a space, a line break or the end of the help follows, so a spelling
    // "--report" is not taken as listed by a line that goes on with "-format".
    char after = at + 3 + spelled.size() < help.size() ? help[at + 3 + spelled.size()] : '\n';
    if (after == ' ' || after == '\n') return true;
  }
  return false;
}

class DeclaredOptions : public testing::TestWithParam<std::string> {
 protected:
  const TCommand& Command() const { return CommandNamed(GetParam()); }
};

TEST_P(DeclaredOptions, HelpShowsEachWithItsValue) {
  std::string own = HelpOf({GetParam(), "--help"});
  std::string all = HelpOf({"--help"});
  EXPECT_TRUE(own.starts_with("usage: veltrane-cli " + GetParam() + " ")) << own;
  for (const TCommandOption& option : Command().Options()) {
    std::string spelled(option.Name);
    // Name, alias and value placeholder are joined as help spells them: Name "--report" with Value
    // "FILE" gives "--report FILE", and an alias adds ", " and itself right after the name.
    if (!option.Alias.empty()) spelled += ", " + std::string(option.Alias);
    if (!option.Value.empty()) spelled += " " + std::string(option.Value);
    EXPECT_TRUE(ListsOption(own, spelled)) << spelled << " in\n" << own;
    EXPECT_TRUE(ListsOption(all, spelled)) << spelled;
  }
}

TEST_P(DeclaredOptions, SynopsisNamesEachAndNoOther) {
  // The usage the command itself holds and the manual's synopsis must each name exactly the
  // declared options, none more and none less, by name and not by alias.
  EXPECT_EQ(OptionWords(Command().Synopsis()), DeclaredNames(Command()));
  TManualPage manual;
  // An empty manual would fail every comparison for a reason other than the options, so the test
  // stops here.
  ASSERT_FALSE(manual.Empty());
  EXPECT_EQ(OptionWords(manual.Synopsis(GetParam())), DeclaredNames(Command())) << manual.Synopsis(GetParam());
}

TEST_P(DeclaredOptions, ReadmeSynopsisNamesEachAndNoOther) {
  // A command missing from the README gives an empty synopsis and fails here unless it declares no
  // options.
  std::string synopsis = ReadmeSynopsis(GetParam());
  EXPECT_EQ(OptionWords(synopsis), DeclaredNames(Command())) << synopsis;
}

// Each option's entry says which commands take it.
TEST_P(DeclaredOptions, ManualEntryOfEachNamesTheCommand) {
  std::vector<std::pair<std::string, std::string>> entries = TManualPage().OptionEntries();
  for (const TCommandOption& option : Command().Options()) {
    auto entry = std::ranges::find_if(
        entries, [&](const auto& e) { return OptionWords(e.first).contains(std::string(option.Name)); });
    ASSERT_NE(entry, entries.end()) << option.Name;
    // Both spellings must stand in that same tag; an empty alias is skipped.
    for (std::string_view spelling : {option.Name, option.Alias}) {
      if (!spelling.empty()) {
        EXPECT_TRUE(OptionWords(entry->first).contains(std::string(spelling))) << entry->first;
      }
    }
    // A plain substring search: the command's name anywhere in the entry's text passes.
    EXPECT_NE(entry->second.find(GetParam()), std::string::npos) << option.Name << ":\n" << entry->second;
  }
}

// Each parameter becomes its test's name, so every command name here must be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Cli, DeclaredOptions, testing::Values("digest", "create", "check", "update", "export", "compare"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ManualPage, DocumentsNoOptionThatNoCommandDeclares) {
  // The help and version spellings count as declared although no command's Options() holds them.
  std::set<std::string> declared{"--help", "-h", "--version"};
  for (const TCommand* command : AllCommands()) {
    for (const TCommandOption& option : command->Options()) {
      declared.emplace(option.Name);
      if (!option.Alias.empty()) declared.emplace(option.Alias);
    }
  }
  std::set<std::string> documented;
  // merge moves each tag's words into the set, duplicates collapsing; the equality then fails both
  // on a documented word no command declares and on a declared spelling the manual lacks.
  for (const auto& [tag, text] : TManualPage().OptionEntries()) documented.merge(OptionWords(tag));
  EXPECT_EQ(documented, declared);
}

// One rejected command line: Label names the test, and Error is the first line of standard error
// after "veltrane-cli COMMAND: ".
struct TArgumentError {
  std::string Label;
  std::vector<std::string> Args;  // "LIST" stands for a list of the photos, "PHOTOS" for their folder
  std::string Error;
};

// gtest prints a parameter through this, so a failing case shows its label.
void PrintTo(const TArgumentError& error, std::ostream* out) { *out << error.Label; }

class ArgumentError : public CliTest, public testing::WithParamInterface<TArgumentError> {};

// Told before anything is read or written, with the command's usage.
TEST_P(ArgumentError, IsNamedAndNothingIsDone) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  std::string list = folder + "/photos.foh";
  // A file the list does not hold, so a command that went on past its arguments would find the
  // folder differ from the list.
  WriteWholeFile(folder + "/added.txt", "new");
  std::string before = ReadWholeFile(list);
  std::vector<std::string> args = GetParam().Args;
  // The placeholders become the real list and folder; every other word is passed as it is.
  for (std::string& arg : args) arg = arg == "LIST" ? list : arg == "PHOTOS" ? folder : arg;
  TRun run = Cli(args);
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Out, "");
  // Only the first line of standard error is compared, with the command name taken from the
  // arguments.
  EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "veltrane-cli " + args[0] + ": " + GetParam().Error);
  // The leading line break keeps the usage from matching inside the error line; it must follow on
  // a later one.
  EXPECT_NE(run.Err.find("\nusage: veltrane-cli " + args[0] + " "), std::string::npos) << run.Err;
  EXPECT_EQ(ReadWholeFile(list), before);
  // Nor may a backup appear, which a second save of a list leaves beside it.
  EXPECT_FALSE(std::filesystem::exists(folder + "/photos.old.foh"));
}

// Near misspellings and a glued "=value" get a suggestion, an option only another command declares
// or one far from any gets none, the name in the message is escaped like a printed name, and a
// missing value is named with its placeholder.
INSTANTIATE_TEST_SUITE_P(
    Cli, ArgumentError,
    testing::Values(
        TArgumentError{"MisspeltSwitch",
                       {"update", "--drop-mising", "LIST"},
                       "unknown option '--drop-mising'; did you mean '--drop-missing'?"},
        TArgumentError{"SwappedLetters",
                       {"update", "--keep-missing", "--verfiy", "LIST"},
                       "unknown option '--verfiy'; did you mean '--verify'?"},
        TArgumentError{"MisspeltLongAlgorithm",
                       {"create", "--algoritm", "MD5", "PHOTOS"},
                       "unknown option '--algoritm'; did you mean '--algorithm'?"},
        TArgumentError{"ValueGlued",
                       {"create", "--jobs=2", "-a", "MD5", "PHOTOS"},
                       "unknown option '--jobs=2'; did you mean '--jobs'?"},
        TArgumentError{"OptionOfAnotherCommand", {"create", "--new", "-a", "MD5", "PHOTOS"}, "unknown option '--new'"},
        TArgumentError{"AlgorithmOfAList", {"update", "-a", "MD5", "LIST"}, "unknown option '-a'"},
        TArgumentError{"FarFromAny", {"check", "-x", "LIST"}, "unknown option '-x'"},
        TArgumentError{"EscapedLikeNames", {"check", "--new\x1b[2K", "LIST"}, "unknown option '--new\\x1B[2K'"},
        TArgumentError{"ValueMissing", {"check", "LIST", "--report"}, "--report FILE is missing"},
        TArgumentError{"FormatMissing", {"export", "LIST", "--format"}, "--format sum|bsd|hashdeep|bagit is missing"}),
    [](const testing::TestParamInfo<TArgumentError>& info) { return info.param.Label; });

// After "--" a word that looks like an option is a path, and "-" alone is standard input.
TEST_F(CliTest, WordsAfterTheEndOfOptionsArePaths) {
  // The folder holds a file whose name looks like an option.
  std::string folder = Disk.MakeFolder("dashes");
  WriteWholeFile(Disk.MakeFile("dashes/--new"), "abc");
  int status = 0;
  // Run through the shell in that folder with standard input from /dev/null, so "-" reads nothing,
  // and "--" makes "--new" a path.
  std::string out = Shell(folder, std::string(VELTRANE_CLI) + " digest -a MD5 -- --new - </dev/null", &status);
  EXPECT_EQ(status, 0);
  // One line per argument in their order, the digest, two spaces, then the name as given.
  EXPECT_EQ(out, "900150983CD24FB0D6963F7D28E17F72  --new\nD41D8CD98F00B204E9800998ECF8427E  -\n");
}

}  // namespace
