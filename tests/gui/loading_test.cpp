// Paths coming in: the command line on the first activation, drops of any
// names, the precheck window with its Abort, and errors met while loading.

#include <QAbstractButton>
#include <QFileDialog>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>

#include "filelist/assertion.h"
#include "filelist/tree.h"
#include "form_fixture.h"
#include "gui/form4.h"
#include "gui/me_speed_button.h"

namespace {

using TNames = std::vector<std::string>;

// Collects the names of the tree's top-level nodes in sibling order, so tests can compare the
// roots as one list.
TNames Roots(const TFileTree& tree) {
  TNames names;
  for (TTreeNode* root = tree.GetFirstChild(tree.RootNode()); root; root = tree.GetNextSibling(root)) {
    names.push_back(root->Data.Name);
  }
  return names;
}

class LoadingTest : public TFormTest {
 protected:
  // Clicks Abort once the loading has met `files` files.
  void AbortAfter(std::int32_t files) {
    // The callback returns false until the precheck window exists and the scan has counted enough
    // files; returning true is what the test later reads back through Done().
    Aborter = std::make_unique<TWhilePumping>([this, files] {
      TForm4* precheck = Form->PrecheckWindow();
      if (!precheck || State().ScanCounters().ScanFiles < files) return false;
      QTest::mouseClick(precheck->findChild<QAbstractButton*>("Button1"), Qt::LeftButton);
      return true;
    });
  }

  // Kept as a member so the watcher outlives AbortAfter and is still pumping during the Drop the
  // test makes next.
  std::unique_ptr<TWhilePumping> Aborter;
};

TEST_F(LoadingTest, TheCommandLineLoadsOnTheFirstActivationOnly) {
  std::string folder = Disk.MakeFolder("data");
  Disk.MakeFile("data/a.txt", 3);
  std::string gone = Disk.At("gone");
  // gone is never created, so its load fails with one box while the real folder still loads as the
  // only root.
  Start({gone, folder});
  EXPECT_EQ(Boxes.Texts(), TNames{"'" + gone + "' can't load!"});
  EXPECT_EQ(Roots(State().vst()), TNames{folder});
  EXPECT_EQ(State().inKind(), vkCalc);
  EXPECT_EQ(State().inStatus(), vsWait);
  // data holds only a.txt, hence one file.
  EXPECT_EQ(ReadOut("Files"), "1");

  // Moving activation to another window and back activates the form a second time; the unchanged
  // roots and single box show the command line was used once.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  EXPECT_EQ(Roots(State().vst()), TNames{folder});
  EXPECT_EQ(Boxes.Shown.size(), 1u) << "nothing loaded twice";
}

TEST_F(LoadingTest, AbortDuringALongScanRemovesOnlyThatRoot) {
  Start();
  std::string first = Disk.MakeFolder("first");
  Disk.MakeFile("first/a.txt", 1);
  ASSERT_TRUE(Drop({first}));
  std::string big = Disk.MakeFolder("big");
  // 20 folders of 50 files make 1000 files, so aborting at 100 lands well inside the scan.
  for (int folder = 0; folder < 20; ++folder) {
    for (int file = 0; file < 50; ++file) Disk.MakeFile("big/" + std::to_string(folder) + "/" + std::to_string(file));
  }
  AbortAfter(100);
  ASSERT_TRUE(Drop({big}));
  EXPECT_TRUE(Aborter->Done());
  EXPECT_EQ(Boxes.Texts(), TNames{"You have abort a file or fold to load."});
  // first stays as the only root: the abort drops only the folder that was loading.
  EXPECT_EQ(Roots(State().vst()), TNames{first});
  EXPECT_EQ(State().inStatus(), vsWait);
  // After the abort no precheck window is left as a child, and the main window is enabled again
  // with no modal widget left.
  EXPECT_EQ(Form->PrecheckWindow(), nullptr);
  EXPECT_TRUE(Form->findChildren<TForm4*>().isEmpty());
  EXPECT_TRUE(Form->isEnabled() && QApplication::activeModalWidget() == nullptr);
}

TEST_F(LoadingTest, ThePrecheckWindowShowsWhatTheScanHasFoundSoFar) {
  Start();
  std::string big = Disk.MakeFolder("big");
  // 4 folders of 300 files make 1200 files, the bounds the counts below are checked against.
  for (int folder = 0; folder < 4; ++folder) {
    for (int file = 0; file < 300; ++file) Disk.MakeFile("big/" + std::to_string(folder) + "/" + std::to_string(file));
  }
  QStringList shown;
  // Records the bar's text on each pump; returning false keeps the watch going through the whole
  // load.
  TWhilePumping watch([&] {
    TForm4* precheck = Form->PrecheckWindow();
    auto* bar = precheck ? precheck->findChild<QProgressBar*>("ProgressBar1") : nullptr;
    if (bar && bar->isTextVisible()) shown << bar->text();
    return false;
  });
  ASSERT_TRUE(Drop({big}));
  ASSERT_FALSE(shown.isEmpty());
  // Numbers in the user's own way of writing them.
  QRegularExpression count(QStringLiteral("^(.+) folders?, (.+) files?$"));
  for (const QString& text : shown) {
    QRegularExpressionMatch match = count.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    bool ok = false;
    // QLocale parses with the default locale's group separators, so a count such as 1200 is
    // accepted however the locale groups its digits; ok turns false when a capture is not a number
    // there.
    EXPECT_LE(QLocale().toInt(match.captured(1), &ok), 4);
    EXPECT_TRUE(ok) << text.toStdString();
    EXPECT_LE(QLocale().toInt(match.captured(2), &ok), 1200);
    EXPECT_TRUE(ok) << text.toStdString();
  }
  EXPECT_EQ(ReadOut("Files"), "1200");
}

TEST_F(LoadingTest, NamesKeepTheirBytesAndOnlyLocalUrlsCount) {
  Start();
  std::string odd = Disk.MakeFile("caf\xE9 \xFF.bin", 3);  // Latin-1, not UTF-8
  std::string marks = Disk.MakeFile("100% #1?.txt", 3);    // what URLs escape
  // Only the two file URLs become roots; the remote one is passed over without a box.
  ASSERT_TRUE(DropUrls({QUrl(QStringLiteral("https://example.test/a.txt")), FileUrl(odd), FileUrl(marks)}));
  TNames roots = Roots(State().vst());
  std::sort(roots.begin(), roots.end());
  EXPECT_EQ(roots, (TNames{marks, odd}));
  // A drop holding nothing but a remote URL is refused, so DropUrls reports false.
  EXPECT_FALSE(DropUrls({QUrl(QStringLiteral("https://example.test/b.txt"))}));
  EXPECT_TRUE(Boxes.Shown.empty());

  // The same name on the command line of a new window.
  Form.reset();
  Start({odd});
  // Exactly one node: the file itself, loaded from its name as passed.
  ASSERT_EQ(State().vst().TotalCount(), 1u);
  EXPECT_EQ(Roots(State().vst()), TNames{odd});
}

TEST_F(LoadingTest, OpenFoldStartsAtTheFoldChosenLast) {
  Start();
  std::string first = Disk.MakeFolder("first");
  std::string second = Disk.MakeFolder("second");
  // The first lambda inspects the dialog, the list is what the dialog is answered with, and the
  // last lambda opens it.
  AnswerFileDialog(
      [](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add a fold to:");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
      },
      {first}, [this] { Choose("menuOpenFold"); });
  EXPECT_EQ(Roots(State().vst()), TNames{first});
  EXPECT_EQ(State().LastFold(), first);

  AnswerFileDialog(
      [&](QFileDialog& dialog) {
        // The second dialog opens in the folder holding the fold chosen last, with that fold
        // preselected.
        EXPECT_EQ(dialog.directory().absolutePath(), QString::fromStdString(Disk.Path()));
        EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(first)});
      },
      {second}, [this] { Choose("menuOpenFold"); });
  EXPECT_EQ(Roots(State().vst()), (TNames{first, second}));

  // An empty answer stands for cancelling: no root is added and no box appears.
  AnswerFileDialog([](QFileDialog&) {}, {}, [this] { Choose("menuOpenFold"); });
  EXPECT_EQ(Roots(State().vst()), (TNames{first, second})) << "cancelled";
  EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(LoadingTest, OpenFileTakesSeveralFilesHiddenOnesAndLinksAsTheyAre) {
  Start();
  std::string plain = Disk.MakeFile("plain", 1);
  std::string hidden = Disk.MakeFile(".hidden", 1);
  std::string link = Disk.MakeLink("link", plain);
  AnswerFileDialog(
      [](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"All Files (*)"});
        // Hidden entries are listed and links kept as given, so the link is loaded as a root of
        // its own beside plain.
        EXPECT_TRUE(dialog.filter() & QDir::Hidden);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontResolveSymlinks));
      },
      {hidden, link, plain}, [this] { Choose("menuOpenFile"); });
  TNames roots = Roots(State().vst());
  // Sorted because only which roots were added is checked, not their order.
  std::sort(roots.begin(), roots.end());
  EXPECT_EQ(roots, (TNames{hidden, link, plain}));
}

// Every file below `folder`, with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  // Only regular files are kept, keyed by full path, so any file the program adds or rewrites
  // under the folder changes the map.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadWholeFile(entry.path().string());
  }
  return files;
}

// The program keeps no settings: the dialogs remember their folders only while
// it runs, and write nothing into the user's configuration.
TEST_F(LoadingTest, TheOpenDialogsWriteNoSettings) {
  std::string config = Disk.MakeFolder("config");
  std::string restore = std::getenv("XDG_CONFIG_HOME");  // the scratch home's, set for every test
  // Pointing the configuration home at an empty scratch folder makes any settings write show up as
  // a file there.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  Start();
  // Snapshot taken after Start, so what counts is written by the dialogs or on closing.
  std::map<std::string, std::string> before = FilesBelow(config);
  std::string file = Disk.MakeFile("files/one.txt", 1);
  AnswerFileDialog([](QFileDialog&) {}, {file}, [this] { Choose("menuOpenFile"); });
  AnswerFileDialog(
      [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath(), QString::fromStdString(Disk.At("files")))
            << "it starts where the last files were chosen";
      },
      {}, [this] { Choose("menuOpenFile"); });
  AnswerFileDialog([](QFileDialog&) {}, {}, [this] { Choose("menuOpenFold"); });
  Form.reset();  // the dialogs are long gone; so is the window
  setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
  EXPECT_EQ(FilesBelow(config), before);
  // Checked by name as well, since Qt's own file dialog keeps its history in a file of that name.
  EXPECT_FALSE(std::filesystem::exists(config + "/QtProject.conf"));
}

TEST_F(LoadingTest, AnInternalErrorIsShownAndTheProgramGoesOn) {
  Start();
  std::string folder = Disk.MakeFolder("data");
  Disk.MakeFile("data/a.txt", 3);
  // Run pressed on the window behind the precheck window, as if it had taken
  // the click: a state no command reaches.
  TWhilePumping runDuringLoading([this] {
    // Waits for the precheck window to be up, then clicks Run once; returning true ends the watch.
    if (!Form->PrecheckWindow()) return false;
    QTest::mouseClick(Button("btnRun"), Qt::LeftButton);
    return true;
  });
  ASSERT_TRUE(Drop({folder}));
  ASSERT_TRUE(runDuringLoading.Done());
  ASSERT_EQ(Boxes.Texts(), TNames{"Assertion failure (Unit1, line 1305)"});
  EXPECT_EQ(Boxes.Shown[0].Caption, "Veltrane v2");
  EXPECT_EQ(Boxes.Shown[0].Icon, QMessageBox::Critical);
  // The loading went on to its end, and the window still works.
  EXPECT_EQ(Roots(State().vst()), TNames{folder});
  EXPECT_EQ(State().inStatus(), vsWait);
  // MD5 and then Run reaching vsEnd show the window still takes commands after the error.
  Click("btnMD5");
  Click("btnRun");
  EXPECT_EQ(State().inStatus(), vsEnd);
}

TEST_F(LoadingTest, AnErrorFromAnyOtherHandlerMeetsTheApplicationsBoundary) {
  Start();
  // A plain QObject that throws from its event handler, standing for any handler outside the
  // window's own code.
  struct TThrower : QObject {
    std::function<void()> Throw;
    bool event(QEvent* event) override {
      if (event->type() == QEvent::User) Throw();
      return QObject::event(event);
    }
  } thrower;
  thrower.Throw = [] { throw TAssertionFailure("Unit2", 302); };
  // Posting and then processing makes the throw happen inside Qt's event dispatch, where the
  // application catches it and shows a box.
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  // bad_alloc gets its own message about the lists on disk, unlike the assertion's unit-and-line
  // text.
  thrower.Throw = [] { throw std::bad_alloc(); };
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(Boxes.Texts(),
            (TNames{"Assertion failure (Unit2, line 302)",
                    "Not enough memory to finish what was being done; every list on disk is whole."}));
}

TEST_F(LoadingTest, AnErrorInTheLoadingComesOutAfterThePrecheckWindowClosed) {
  Start();
  bool shownWhileLoading = false;
  // Records whether the precheck window was up and visible while the load ran, then throws.
  auto failingLoad = [&] {
    shownWhileLoading = Form->PrecheckWindow() && Form->PrecheckWindow()->isVisible();
    throw TAssertionFailure("Unit1", 1571);
  };
  // The exception reaches the caller, and by then the precheck window is closed and gone, as the
  // checks below show.
  EXPECT_THROW(Form->ShowPrecheckWindow(failingLoad), TAssertionFailure);
  EXPECT_TRUE(shownWhileLoading);
  EXPECT_EQ(Form->PrecheckWindow(), nullptr);
  EXPECT_TRUE(Form->findChildren<TForm4*>().isEmpty());
}

}  // namespace
