// The keys reach the main window again once any dialog, box or the precheck
// window has closed: F5 pressed right after starts the run without a click.
// The offscreen platform, like some window managers, leaves no window active
// when a modal one closes, so only the program itself can give the keys back.

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QTest>

#include "form_fixture.h"

namespace {

class FocusReturnTest;

struct TWayIn {
  const char* Name;
  void (FocusReturnTest::*Bring)();
};

class FocusReturnTest : public TFormTest, public ::testing::WithParamInterface<TWayIn> {
 public:
  // The folds and files added are digested with MD5.
  void StartWithAnAlgorithm() {
    Start();
    Click("btnMD5");
  }
  void OpenFold() {
    StartWithAnAlgorithm();
    AnswerFileDialog([](QFileDialog&) {}, {Disk.MakeFolder("fold")}, [this] { Choose("menuOpenFold"); });
  }
  void OpenFile() {
    StartWithAnAlgorithm();
    AnswerFileDialog([](QFileDialog&) {}, {Disk.MakeFile("one.bin", 5)}, [this] { Choose("menuOpenFile"); });
  }
  void DroppedFold() {
    StartWithAnAlgorithm();
    ASSERT_TRUE(Drop({Disk.MakeFolder("fold")}));
  }
  void ListOnTheCommandLine() { Start({ChecksumList("digests.sha1")}); }
  void AlgorithmQuestion() {
    Start();
    AnswerQuestion([this] { ASSERT_TRUE(Drop({ChecksumList("CHECKSUMS")})); });
  }
  void BoxAfterTheQuestion() {
    Start();
    AnswerQuestion([this] { ASSERT_TRUE(Drop({ChecksumList("CHECKSUMS", "SHA256 (b.bin) = 00\n")})); });
    EXPECT_EQ(Boxes.Shown.size(), 1u) << "the lines left out are told";
  }

 private:
  // A checksum list of 40-digit digests, which SHA-1 and RIPEMD-160 could both
  // have made; only a name such as "*.sha1" tells which.
  std::string ChecksumList(const std::string& name, const std::string& extraLine = {}) const {
    Disk.MakeFile("a.bin", 10);
    std::string list = Disk.At(name);
    WriteWholeFile(list, std::string(40, '0') + "  a.bin\n" + extraLine);
    return list;
  }
  // Answers the algorithm question that the next command asks.
  void AnswerQuestion(const std::function<void()>& command) {
    bool asked = false;
    TWhilePumping answer([&] {
      auto* question = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!question || !question->isVisible()) return false;
      asked = true;
      EXPECT_EQ(question->comboBoxItems(), (QStringList{"SHA-1", "RipeMD160"})) << "only what fits, likeliest first";
      question->setTextValue(QStringLiteral("SHA-1"));
      question->accept();
      return true;
    });
    command();
    EXPECT_TRUE(asked);
  }
};

void PrintTo(const TWayIn& way, std::ostream* out) { *out << way.Name; }

TEST_P(FocusReturnTest, F5RightAfterwardsStartsTheRun) {
  (this->*GetParam().Bring)();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), Form.get()) << "the window has the keys";
  ASSERT_NE(State().inStatus(), vsEnd);
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused ? focused : Form.get(), Qt::Key_F5);
  EXPECT_EQ(State().inStatus(), vsEnd);
}

const TWayIn WaysIn[] = {
    {"OpenFold", &FocusReturnTest::OpenFold},
    {"OpenFile", &FocusReturnTest::OpenFile},
    {"DroppedFold", &FocusReturnTest::DroppedFold},
    {"ListOnTheCommandLine", &FocusReturnTest::ListOnTheCommandLine},
    {"AlgorithmQuestion", &FocusReturnTest::AlgorithmQuestion},
    {"BoxAfterTheQuestion", &FocusReturnTest::BoxAfterTheQuestion},
};

INSTANTIATE_TEST_SUITE_P(WaysIn, FocusReturnTest, ::testing::ValuesIn(WaysIn),
                         [](const ::testing::TestParamInfo<TWayIn>& info) { return std::string(info.param.Name); });

}  // namespace
