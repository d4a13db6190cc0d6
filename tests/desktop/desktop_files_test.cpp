// The pieces the entries are made of: where the XDG folders are, how a path is
// quoted into an Exec line and read back, and the icons the program carries.

#include <map>

#include "desktop/desktop_env.h"
#include "desktop/embedded_files.h"
#include "desktop/exec_line.h"
#include "desktop/key_file.h"
#include "desktop_fixture.h"

namespace {

// One row of the base-directory table: the variables the lookup can see, and the data and config
// folders they must give.
struct TEnvCase {
  std::map<std::string, std::string> Variables;
  std::string DataHome;
  std::string ConfigHome;
};

// The last case shows the home is joined as it stands, with no cleanup: "/" plus "/.local/share"
// gives "//.local/share".
TEST(DesktopEnv, FoldersFollowTheBaseDirectoryRules) {
  const TEnvCase cases[] = {
      {{{"HOME", "/home/ann"}}, "/home/ann/.local/share", "/home/ann/.config"},
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf"}}, "/data", "/conf"},
      // Empty or relative values count as unset.
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", "conf"}},
       "/home/ann/.local/share",
       "/home/ann/.config"},
      {{{"HOME", "/"}}, "//.local/share", "//.config"},
  };
  for (const TEnvCase& c : cases) {
    // A name missing from the map gives nullopt, which is not the same as a present empty value
    // (the third case's XDG_DATA_HOME is present but empty).
    TDesktopEnv env = DesktopEnvFrom([&](const char* name) -> std::optional<std::string> {
      auto found = c.Variables.find(name);
      return found == c.Variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    EXPECT_EQ(env.DataHome, c.DataHome);
    EXPECT_EQ(env.ConfigHome, c.ConfigHome);
  }
}

// With no variables at all, the home comes from some other source. The test accepts either no
// folder, when none could be found, or an absolute one ending in the usual data suffix.
TEST(DesktopEnv, WithoutHomeTheUsersHomeFolderIsUsed) {
  TDesktopEnv env = DesktopEnvFrom([](const char*) { return std::nullopt; });
  EXPECT_TRUE(env.DataHome.empty() || env.DataHome.ends_with("/.local/share")) << env.DataHome;
  EXPECT_TRUE(env.DataHome.empty() || env.DataHome.front() == '/');
}

// The tests are built as the binary desktop_tests, so the running program's absolute path must end
// in that name.
TEST(DesktopEnv, RunningProgramIsThisTest) {
  std::string program = RunningProgramPath();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.front(), '/');
  EXPECT_TRUE(program.ends_with("/desktop_tests")) << program;
}

// Each path except the tab one must become an Exec value that splits back into exactly the path
// and the field code. The value must also survive a write and read through a key file unchanged.
// The tab path gives nullopt, and no entry is tried.
TEST(ExecLine, OddPathsAreQuotedAndReadBack) {
  const std::string paths[] = {
      "/opt/veltrane/veltrane",
      "/home/ann/My Programs/veltrane",
      "/tmp/\"quoted\"/it's/veltrane",
      "/tmp/$HOME/`id`/veltrane",
      "/tmp/back\\slash\\\\/veltrane",
      "/tmp/100%/%F/%%u/veltrane",
      "/tmp/semi;colon=equals#hash/veltrane",
      "/tmp/tab\tnot/veltrane",  // refused below
      " /lead/veltrane",
      "/tmp/ünïcödé/ヴェルトレーン",
  };
  for (const std::string& path : paths) {
    std::optional<std::string> value = ExecValue(path, "%F");
    if (path.find('\t') != std::string::npos) {
      EXPECT_FALSE(value);
      continue;
    }
    ASSERT_TRUE(value) << path;
    EXPECT_EQ(ExecArguments(*value), (std::vector<std::string>{path, "%F"})) << *value;
    // Through a key file too: what is written is what is read.
    TKeyFile file("[Desktop Entry]\n");
    file.SetValue("Desktop Entry", "Exec", *value);
    EXPECT_EQ(TKeyFile(file.Text()).Value("Desktop Entry", "Exec"), value);
  }
}

// A percent sign is doubled even when the path needs no quotes. A space or a tilde forces double
// quotes. A backslash is escaped once for the Exec quoting and once more for the key file, so
// "a\b" becomes "a\\b" and then "a\\\\b".
TEST(ExecLine, PathsAreQuotedOnlyWhereTheyMustBe) {
  EXPECT_EQ(ExecValue("/opt/veltrane/veltrane", "%F"), "/opt/veltrane/veltrane %F");
  EXPECT_EQ(ExecValue("/opt/100%/veltrane", "%F"), "/opt/100%%/veltrane %F");
  EXPECT_EQ(ExecValue("/opt/my tools/veltrane", "%F"), "\"/opt/my tools/veltrane\" %F");
  EXPECT_EQ(ExecValue("/opt/~a/veltrane", "%F"), "\"/opt/~a/veltrane\" %F");
  EXPECT_EQ(ExecValue("/opt/a\\b/veltrane", "%F"), "\"/opt/a\\\\\\\\b/veltrane\" %F") << "escaped twice";
}

// Runs of spaces and tabs split words, and trailing blanks add none. A quoted part joined to "%F"
// stays one word. "\s" becomes a space before splitting, so it splits. An empty line gives an
// empty list, while an unclosed quote gives nullopt.
TEST(ExecLine, UnquotedAndHandWrittenLinesAreRead) {
  EXPECT_EQ(ExecArguments("veltrane  --x\t%F "), (std::vector<std::string>{"veltrane", "--x", "%F"}));
  EXPECT_EQ(ExecArguments("\"/a b/c\"%F"), (std::vector<std::string>{"/a b/c%F"}));
  // The key-file escapes are undone before the words are split.
  EXPECT_EQ(ExecArguments("/a\\sb"), (std::vector<std::string>{"/a", "b"}));
  EXPECT_EQ(ExecArguments("\"/a\\\\\\\\b\""), (std::vector<std::string>{"/a\\b"})) << "four backslashes are one";
  EXPECT_EQ(ExecArguments(""), (std::vector<std::string>{}));
  EXPECT_FALSE(ExecArguments("\"/open/quote %F"));
}

// Well-formed multi-byte text passes, and each listed byte string must be rejected.
TEST(ExecLine, Utf8IsRecognised) {
  EXPECT_TRUE(IsUtf8("plain"));
  EXPECT_TRUE(IsUtf8("\xc3\xa9\xe3\x83\xb4\xf0\x9f\x98\x80"));
  for (const char* bad : {"\xe9", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80"})
    EXPECT_FALSE(IsUtf8(bad)) << bad;
}

// The width and height in a PNG's header chunk.
std::pair<unsigned, unsigned> PngSize(std::string_view png) {
  // Reads four bytes at `at` as a big-endian unsigned number, as PNG stores its header fields.
  auto word = [&](std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  // The 8-byte signature comes first, then the chunk length at 8, the chunk type at 12, the width
  // at 16 and the height at 20, so 24 bytes are needed. Any mismatch gives {0, 0}, which never
  // equals a size checked below.
  if (png.size() < 24 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n" || png.substr(12, 4) != "IHDR") return {0, 0};
  return {word(16), word(20)};
}

// Each erase must remove exactly one expected path, so a missing icon fails at once. Whatever is
// left at the end is an icon that nothing asks for.
TEST(EmbeddedFiles, EveryIconComesInEverySizeAndAsSvg) {
  std::set<std::string> icons = IconPaths();
  for (const char* name :
       {"apps/veltrane", "mimetypes/application-x-veltrane-foh", "mimetypes/application-x-veltrane-hsh"}) {
    for (unsigned size : {16u, 24u, 32u, 48u}) {
      std::string path = "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/" + name + ".png";
      ASSERT_TRUE(icons.erase(path)) << path;
      // For example, "icons/hicolor/48x48/apps/veltrane.png" must have a header saying 48 by 48.
      EXPECT_EQ(PngSize(EmbeddedFile(path)), std::make_pair(size, size)) << path;
    }
    std::string svg = "icons/hicolor/scalable/" + std::string(name) + ".svg";
    ASSERT_TRUE(icons.erase(svg)) << svg;
    EXPECT_NE(EmbeddedFile(svg).find("<svg "), std::string_view::npos);
  }
  EXPECT_TRUE(icons.empty()) << "an icon the registration would write but the theme never asks for";
}

// Exec is quoted because the path has a space, while TryExec holds the raw path. The shared lines
// must appear both in the user entry and in the embedded installed entry.
TEST(EmbeddedFiles, UserEntryIsTheInstalledOneWithTheProgramsPath) {
  std::string entry = UserDesktopEntry("/opt/my tools/veltrane");
  std::string installed(EmbeddedFile("veltrane.desktop"));
  EXPECT_NE(entry.find("\nExec=\"/opt/my tools/veltrane\" %F\n"), std::string::npos);
  EXPECT_NE(entry.find("\nTryExec=/opt/my tools/veltrane\n"), std::string::npos);
  for (const char* line : {"\nName=Veltrane\n", "\nIcon=veltrane\n", "\nCategories=Utility;\n",
                           "\nMimeType=application/x-veltrane-foh;application/x-veltrane-hsh;text/"
                           "x-veltrane-checksums;\n"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << line;
    EXPECT_NE(installed.find(line), std::string::npos) << line;
  }
  // A path with this byte gives an empty entry instead of a broken one.
  EXPECT_EQ(UserDesktopEntry("/opt/\xff/veltrane"), "");
}

}  // namespace
