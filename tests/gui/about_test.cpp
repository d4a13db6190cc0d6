// The About window: where it stands, what it says, its links' hover look, and
// that it leaves the main window usable however it is closed.

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>

#include "form_fixture.h"
#include "gui/centring.h"
#include "gui/form3.h"
#include "gui/link_label.h"

namespace {

class AboutTest : public TFormTest {
 protected:
  AboutTest() { Start(); }

  // Opens the About window and runs `look` on it once it is on screen.
  void WithAboutWindow(const std::function<void(TForm3&)>& look) {
    bool seen = false;
    // The callback returns false while no TForm3 is the active modal widget; once one is, it runs
    // look on it and returns true. Every look given here closes the window, which the checks after
    // Choose require.
    TWhilePumping watcher([&] {
      auto* about = qobject_cast<TForm3*>(QApplication::activeModalWidget());
      if (!about) return false;
      seen = true;
      look(*about);
      return true;
    });
    Choose("About1");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Form->findChildren<TForm3*>().isEmpty()) << "destroyed once closed";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
};

TEST_F(AboutTest, StandsCentredAndSaysWhatItCredits) {
  // The test chooses this position, so the centring check below does not depend on where the main
  // window first appeared.
  Form->move(100, 50);
  WithAboutWindow([this](TForm3& about) {
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(378, 171));
    EXPECT_EQ(about.frameGeometry().topLeft(), CentredOrigin(Form->frameGeometry(), about.frameGeometry().size()));
    struct TText {
      const char* Name;
      QPoint Position;
      const char* Text;
    };
    const TText texts[] = {
        {"Label4", {98, 66}, "The hash routines use in this software:"},
        {"Label6", {98, 95}, "The tree control use in this software:"},
    };
    for (const TText& text : texts) {
      auto* label = about.findChild<QLabel*>(text.Name);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->pos(), text.Position);
      EXPECT_EQ(label->text().toStdString(), text.Text);
    }
    auto* programmer = about.findChild<TLinkLabel*>("Label2");
    ASSERT_NE(programmer, nullptr);
    EXPECT_TRUE(programmer->text().startsWith("Programmer: "));
    EXPECT_EQ(programmer->Target().scheme(), "mailto");
    auto* button = about.findChild<QAbstractButton*>("Button1");
    EXPECT_EQ(button->geometry(), QRect(160, 135, 75, 25));
    // Closing through the button is what leaves no TForm3 and no modal widget behind for
    // WithAboutWindow to check.
    button->click();
  });
}

TEST_F(AboutTest, LinksUnderlineUnderTheMouseAndKeepTheirColour) {
  WithAboutWindow([](TForm3& about) {
    for (const char* name : {"Label2", "Label5", "Label7"}) {
      SCOPED_TRACE(name);
      auto* link = about.findChild<TLinkLabel*>(name);
      ASSERT_NE(link, nullptr);
      QColor colour = link->palette().color(link->foregroundRole());
      // Enter and Leave are sent straight to the label, so the hover look is tested without moving
      // a real pointer; the point 2,2 serves as both the local and the window position.
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
      QApplication::sendEvent(link, &enter);
      EXPECT_TRUE(link->font().underline());
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(link, &leave);
      EXPECT_FALSE(link->font().underline());
      // The colour read before hovering must come back unchanged, so hovering may change only the
      // underline.
      EXPECT_EQ(link->palette().color(link->foregroundRole()), colour);
    }
    // Only the two web links are held to plain blue; Label2, the mailto link, only has to keep its
    // own colour.
    for (const char* web : {"Label5", "Label7"}) {
      auto* link = about.findChild<QLabel*>(web);
      EXPECT_EQ(link->palette().color(link->foregroundRole()), QColor(Qt::blue)) << web;
    }
    about.close();  // the title bar's close box
  });
  // Once the About window is closed by its close box, it must no longer block the main window, so
  // this click has to reach the MD5 button.
  Click("btnMD5");
  EXPECT_TRUE(State().DownAlgButton() == abMD5) << "the main window takes input again";
}

}  // namespace
