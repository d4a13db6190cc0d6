// The file types at every start: what a first start writes, that a second one
// writes nothing, and what each kind of stale or missing piece brings back.

#include <filesystem>

#include "desktop/embedded_files.h"
#include "desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

// Home-relative form of the main entry's path, as Snapshot and ChangedSince report paths; Data
// takes the same path without the leading .local/share/.
const std::string EntryPath = ".local/share/applications/veltrane.desktop";

// A fresh home: one Register must write every expected file, report no problem and count exactly
// one refresh.
TEST_F(TDesktopTest, FirstStartWritesEverythingAndRefreshesOnce) {
  TRegistration registration = Register();
  // SendTo also runs, so the snapshot below holds its files too, and FirstStartPaths must list
  // them alongside the registration's own.
  EXPECT_EQ(SendTo(), soWritten);

  EXPECT_TRUE(registration.Written);
  EXPECT_TRUE(registration.Problems.empty());
  EXPECT_EQ(Refreshes, 1);
  std::set<std::string> written;
  // Only the paths are collected; the stamps are dropped, so this checks which files exist, not
  // their times.
  for (const auto& [path, stamp] : Snapshot()) written.insert(path);
  EXPECT_EQ(written, FirstStartPaths("veltrane"));

  // The embedded copies are the reference: the type package and each icon must match them byte for
  // byte.
  EXPECT_EQ(ReadText(Data("mime/packages/veltrane.xml")), EmbeddedFile("veltrane.xml"));
  for (const std::string& icon : IconPaths()) EXPECT_EQ(ReadText(Data(icon)), EmbeddedFile(icon)) << icon;
  // ExecWords splits the Exec line of the named group into words, so the quoting around the
  // program path is not compared, only that the program is followed by %F.
  EXPECT_EQ(ExecWords(Data("applications/veltrane.desktop"), "Desktop Entry"),
            (std::vector<std::string>{Program, "%F"}));
  // A missing mimeapps.list is created with just the default group and one line per type, each
  // naming the entry with a trailing semicolon.
  EXPECT_EQ(ReadText(Config("mimeapps.list")),
            "[Default Applications]\n"
            "application/x-veltrane-foh=veltrane.desktop;\n"
            "application/x-veltrane-hsh=veltrane.desktop;\n");
}

// A second start on an unchanged home must write nothing, report nothing and touch no file.
TEST_F(TDesktopTest, SecondStartWritesNothingAndRefreshesNothing) {
  Register();
  SendTo();
  THomeSnapshot before = Snapshot();

  TRegistration registration = Register();
  EXPECT_EQ(SendTo(), soCurrent);

  EXPECT_FALSE(registration.Written);
  EXPECT_TRUE(registration.Problems.empty());
  // Still 1: that refresh came from the first start, and a current registration adds none.
  EXPECT_EQ(Refreshes, 1);
  EXPECT_EQ(ChangedSince(before), std::set<std::string>{});
}

// Moving the program rewrites only the three files that hold its path and adds one refresh; the
// type package, icons and defaults list stay as they were.
TEST_F(TDesktopTest, MovedProgramRewritesItsExecLinesAndKeepsTheRest) {
  Register();
  SendTo();
  THomeSnapshot before = Snapshot();

  // Unlike the Disk.At path in the missing-program test, MakeProgram yields a path Register
  // accepts, so this is a move rather than a loss.
  Program = MakeProgram("elsewhere/bin/veltrane");
  EXPECT_TRUE(Register().Written);
  EXPECT_EQ(SendTo(), soWritten);

  // Two refreshes: one from the first start and one because the entry's Exec changed.
  EXPECT_EQ(Refreshes, 2);
  // The Nautilus link and the service menu are here because SendTo ran as well; mimeapps.list
  // names the entry file, not the program, so it is not rewritten.
  EXPECT_EQ(ChangedSince(before), (std::set<std::string>{EntryPath, ".local/share/nautilus/scripts/veltrane",
                                                         ".local/share/kio/servicemenus/veltrane.desktop"}));
  EXPECT_EQ(ExecWords(Data("applications/veltrane.desktop"), "Desktop Entry"),
            (std::vector<std::string>{Program, "%F"}));
  // The Nautilus script is a symlink to the executable itself, so it follows the move only by
  // being linked again.
  EXPECT_EQ(fs::read_symlink(Data("nautilus/scripts/veltrane")), Program);
  EXPECT_EQ(ExecWords(Data("kio/servicemenus/veltrane.desktop"), "Desktop Action sendTo"),
            (std::vector<std::string>{Program, "%F"}));
}

TEST_F(TDesktopTest, EntryThatAlreadyStartsTheProgramIsLeftAsTheUserMadeIt) {
  // Extra switches, another name or icon: the program's path is there, so it is current.
  std::string own = "[Desktop Entry]\nType=Application\nName=My Digests\nExec=\"" + Program + "\" --verbose %F\n";
  // Written before any Register, so no entry from an earlier run is in place.
  WriteText(Data("applications/veltrane.desktop"), own);
  Register();
  // Compared whole: Register must not add any field its own entry would carry.
  EXPECT_EQ(ReadText(Data("applications/veltrane.desktop")), own);
}

// Each text fails to start the program with %F from the [Desktop Entry] group, so each must be
// replaced by a fresh entry.
TEST_F(TDesktopTest, StaleOrUnreadableEntriesAreWrittenAfresh) {
  // Another program, a path that only begins with the program's, the right line in the wrong
  // group, an unclosed quote, no Exec at all, a string built with an explicit length so that it
  // keeps everything after its zero bytes, and an empty file.
  const std::string stale[] = {
      "[Desktop Entry]\nExec=/usr/bin/other %F\n",
      "[Desktop Entry]\nExec=\"" + Program + "-old\" %F\n",
      "[Other Group]\nExec=\"" + Program + "\" %F\n",
      "[Desktop Entry]\nExec=\"" + Program + " %F\n",  // a quote left open
      "[Desktop Entry]\nName=Veltrane\n",
      std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17),
      "",
  };
  // One fixture serves every case in turn, so each text overwrites the entry the previous Register
  // wrote; streaming the text names the failing case.
  for (const std::string& text : stale) {
    WriteText(Data("applications/veltrane.desktop"), text);
    Register();
    EXPECT_EQ(ExecWords(Data("applications/veltrane.desktop"), "Desktop Entry"),
              (std::vector<std::string>{Program, "%F"}))
        << text;
  }
}

// For every icon, first deleted and then overwritten, Register must rewrite that one file only and
// add exactly one refresh.
TEST_F(TDesktopTest, EachMissingOrChangedIconIsWrittenOnItsOwn) {
  Register();
  for (const std::string& icon : IconPaths()) {
    // Removal comes first, so the overwrite pass starts from the icon just restored.
    for (bool remove : {true, false}) {
      if (remove)
        fs::remove(Data(icon));
      else
        WriteText(Data(icon), "not the program's picture");
      // Snapshot and refresh count are taken after the damage, so only Register's own work is
      // measured.
      THomeSnapshot before = Snapshot();
      int refreshes = Refreshes;
      EXPECT_TRUE(Register().Written);
      // ChangedSince gives home-relative paths, hence the .local/share/ prefix that Data adds for
      // the same file.
      EXPECT_EQ(ChangedSince(before), std::set<std::string>{".local/share/" + icon});
      EXPECT_EQ(ReadText(Data(icon)), EmbeddedFile(icon));
      EXPECT_EQ(Refreshes, refreshes + 1);
    }
  }
}

// The type package is judged by what it declares, not by its bytes: added content is kept, while a
// lost declaration brings back the whole embedded copy.
TEST_F(TDesktopTest, TypeDeclarationsAreWrittenOnlyWhenMissing) {
  // A package the user extended still declares both types: it stays.
  std::string extended(EmbeddedFile("veltrane.xml"));
  // Inserted before the closing tag, so the file still declares both types.
  extended.insert(extended.find("</mime-info>"), "  <!-- mine -->\n");
  WriteText(Data("mime/packages/veltrane.xml"), extended);
  Register();
  EXPECT_EQ(ReadText(Data("mime/packages/veltrane.xml")), extended);

  // One that lost a type, was cut short, or came before .sfv lists were read is written again.
  std::string beforeSfv = extended;
  // Removes the .sfv glob line; 28 is the length of that literal, indentation and newline
  // included, and the embedded package must contain it exactly or erase throws.
  beforeSfv.erase(beforeSfv.find("    <glob pattern=\"*.sfv\"/>\n"), 28);
  // An empty root, the package cut just before the second type's name, and the package without the
  // .sfv glob.
  for (std::string broken :
       {std::string("<mime-info/>"), extended.substr(0, extended.find("application/x-veltrane-hsh")), beforeSfv}) {
    WriteText(Data("mime/packages/veltrane.xml"), broken);
    EXPECT_TRUE(Register().Written);
    // The result is the embedded copy, so the user's added comment is gone as well.
    EXPECT_EQ(ReadText(Data("mime/packages/veltrane.xml")), EmbeddedFile("veltrane.xml"));
  }
}

// One mimeapps.list scenario: the text as the user had it and as it must read after registration.
struct TDefaultsCase {
  const char* Name;
  std::string Before;
  std::string After;  // equal to Before: left alone
};

// Lets gtest name each case by Name instead of printing the struct's bytes.
void PrintTo(const TDefaultsCase& c, std::ostream* out) { *out << c.Name; }

class DefaultAssociations : public TDesktopTest, public ::testing::WithParamInterface<TDefaultsCase> {};

// Register runs twice: the first must bring the list to After, and the second must find it current
// and touch nothing.
TEST_P(DefaultAssociations, AreSetWhereTheUserHasNoneAndEverythingElseKept) {
  const TDefaultsCase& c = GetParam();
  WriteText(Config("mimeapps.list"), c.Before);
  Register();
  THomeSnapshot before = Snapshot();
  int refreshes = Refreshes;
  Register();
  EXPECT_EQ(ReadText(Config("mimeapps.list")), c.After);
  EXPECT_EQ(ChangedSince(before), std::set<std::string>{}) << "the list was not current after the first start";
  EXPECT_EQ(Refreshes, refreshes);
}

// What a missing default group receives, foh before hsh.
const std::string Ours =
    "application/x-veltrane-foh=veltrane.desktop;\n"
    "application/x-veltrane-hsh=veltrane.desktop;\n";

// A type whose default names another program keeps it, a value naming our entry anywhere is kept,
// an empty value counts as unset, spaces around the equals sign are accepted, a missing semicolon
// still counts, lines that are no keys stay, a missing group is appended after a blank line, and
// after CRLF text the new lines end in LF.
INSTANTIATE_TEST_SUITE_P(
    MimeAppsLists, DefaultAssociations,
    ::testing::Values(
        // The user chose another program for ".foh": that choice stays; ".hsh" had none.
        TDefaultsCase{"TakenByAnother",
                      "[Added Associations]\nimage/png=eog.desktop;\n\n[Default Applications]\n"
                      "text/plain=gedit.desktop;\napplication/x-veltrane-foh=other.desktop;\n\n"
                      "[Removed Associations]\ntext/html=firefox.desktop;\n",
                      "[Added Associations]\nimage/png=eog.desktop;\n\n[Default Applications]\n"
                      "text/plain=gedit.desktop;\napplication/x-veltrane-foh=other.desktop;\n"
                      "application/x-veltrane-hsh=veltrane.desktop;\n\n"
                      "[Removed Associations]\ntext/html=firefox.desktop;\n"},
        TDefaultsCase{"OursOnlySecond",
                      "[Default Applications]\napplication/x-veltrane-foh=other.desktop;veltrane.desktop;\n"
                      "application/x-veltrane-hsh = veltrane.desktop;other.desktop;\n",
                      "[Default Applications]\napplication/x-veltrane-foh=other.desktop;veltrane.desktop;\n"
                      "application/x-veltrane-hsh = veltrane.desktop;other.desktop;\n"},
        TDefaultsCase{"EmptyValue", "[Default Applications]\napplication/x-veltrane-foh=\n",
                      "[Default Applications]\napplication/x-veltrane-foh=veltrane.desktop;\n"
                      "application/x-veltrane-hsh=veltrane.desktop;\n"},
        TDefaultsCase{"OursFirstIsCurrent",
                      "# kept\n[Default Applications]\napplication/x-veltrane-hsh=veltrane.desktop;x.desktop\n"
                      "application/x-veltrane-foh=veltrane.desktop\n",
                      "# kept\n[Default Applications]\napplication/x-veltrane-hsh=veltrane.desktop;x.desktop\n"
                      "application/x-veltrane-foh=veltrane.desktop\n"},
        TDefaultsCase{"NoSuchGroup", "[Added Associations]\nimage/png=eog.desktop;\n",
                      "[Added Associations]\nimage/png=eog.desktop;\n\n[Default Applications]\n" + Ours},
        TDefaultsCase{"LinesThatAreNoKeys",
                      "garbage without equals\n[Default Applications\n\x01\x02\xff\n=value without key\n",
                      "garbage without equals\n[Default Applications\n\x01\x02\xff\n=value without key\n\n"
                      "[Default Applications]\n" +
                          Ours},
        TDefaultsCase{"WindowsLineEnds", "[Default Applications]\r\ntext/plain=gedit.desktop;\r\n",
                      "[Default Applications]\r\ntext/plain=gedit.desktop;\r\n" + Ours},
        TDefaultsCase{"Empty", "", "[Default Applications]\n" + Ours}),
    [](const auto& info) { return std::string(info.param.Name); });

// A mimeapps.list kept as a symlink stays one; the new text lands in the file it points to.
TEST_F(TDesktopTest, MimeAppsListKeptAsALinkIsWrittenThroughIt) {
  std::string real = Disk.MakeFile("dotfiles/mimeapps.list");
  // The config directory must exist before the link can be made in it.
  fs::create_directories(Env.ConfigHome);
  fs::create_symlink(real, Config("mimeapps.list"));
  Register();
  EXPECT_TRUE(fs::is_symlink(Config("mimeapps.list")));
  EXPECT_EQ(ReadText(real), "[Default Applications]\n" + Ours);
}

// A stale entry that is a symlink becomes a plain file, and its old target keeps its content.
TEST_F(TDesktopTest, StaleEntryKeptAsALinkIsReplacedAndItsTargetLeftAlone) {
  std::string elsewhere = Disk.MakeFile("shared/veltrane.desktop", 7);
  fs::create_directories(Data("applications"));
  fs::create_symlink(elsewhere, Data("applications/veltrane.desktop"));
  Register();
  EXPECT_FALSE(fs::is_symlink(Data("applications/veltrane.desktop")));
  // Seven characters, as MakeFile made them: nothing was written through the link.
  EXPECT_EQ(ReadText(elsewhere), "xxxxxxx");
}

}  // namespace
