// The main window's bands and menus, each control at the place and size the
// window has always had at its laid-out size, which is also its smallest. When
// the window grows, the list takes the room; the top band's controls stay at
// the top left, and the bottom band's right-hand controls follow the right edge.

#include <QActionGroup>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "gui/button_pictures.h"
#include "gui/edge_anchors.h"
#include "gui/event_boundary.h"
#include "gui/filter_pictures.h"
#include "gui/form1.h"
#include "gui/me_speed_button.h"
#include "gui/run_caption.h"
#include "gui/vst.h"

namespace {

struct TAlgorithmControls {
  TAlgorithm Algorithm;
  const char* ButtonName;  // nullptr for an algorithm with a menu item only
  const char* MenuItemName;
};

constexpr std::array<TAlgorithmControls, AlgorithmCount> AlgorithmControls{{
    {abMD5, "btnMD5", "menuMD5"},
    {abWhirlpool, "btnWhirlpool", "menuWhirlpool"},
    {abKeccak, "btnKeccak", "menuKeccak256"},
    {abRIPEMD, "btnRIPEMD", "menuRipeMD160"},
    {abSHA1, "btnSHA1", "menuSHA1"},
    {abSHA256, "btnSHA256", "menuSHA256"},
    {abSHA512, "btnSHA512", "menuSHA512"},
    {abBLAKE3, nullptr, "menuBLAKE3"},
    {abXXH3_128, nullptr, "menuXXH3_128"},
}};

struct TFilterControls {
  NodeCheck Code;
  const char* Name;
  const char* Hint;
  int Left;
};

constexpr std::array<TFilterControls, FilterButtonCount> FilterControls{{
    {ncGood, "btnGreen", "Good", 480},
    {ncBad, "btnRED", "Bad", 510},
    {ncMiss, "btnFUCHSIA", "Miss", 540},
    {ncUnreadable, "btnGRAVY", "Unreadable", 570},
    {AllResults, "btnBLACK", "All", 600},
}};

constexpr int ClientWidth = 632;
constexpr int AlgorithmBandHeight = 32;
constexpr int ReadOutBandHeight = 26;
constexpr int ClientHeight = 431;
// Controls of the bottom band placed right of its middle follow its right edge.
constexpr int RightHandFrom = ClientWidth / 2;

QString AlgCaption(TAlgorithm algorithm) {
  std::string_view caption = AlgMenuCaption(algorithm);
  return QString::fromLatin1(caption.data(), qsizetype(caption.size()));
}

// A band of the client's column; `height` 0 for the one that grows.
QFrame* Band(QWidget* client, const char* name, int height) {
  auto* band = new QFrame(client);
  band->setObjectName(QLatin1String(name));
  band->setFrameStyle(QFrame::Panel | QFrame::Raised);
  band->resize(ClientWidth, height);
  if (height > 0) band->setFixedHeight(height);
  client->layout()->addWidget(band);
  return band;
}

TMeSpeedButton* SpeedButton(QWidget* band, const char* name, QRect bounds, const QString& hint) {
  auto* button = new TMeSpeedButton(band);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(bounds);
  button->setToolTip(hint);
  // The button shows a picture only; a screen reader says its hint's words.
  button->setAccessibleName(hint.section(QStringLiteral(" ("), 0, 0));
  return button;
}

QLabel* ReadOut(QWidget* band, const char* name, QRect bounds) {
  auto* panel = new QLabel(QStringLiteral("---"), band);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAlignment(Qt::AlignCenter);
  panel->setGeometry(bounds);
  return panel;
}

// A button's hint names the keys that press it: "Start (F5, Ctrl+R)".
QString WithKeys(const QString& hint, const QList<QKeySequence>& keys) {
  if (keys.isEmpty()) return hint;
  QStringList names;
  for (const QKeySequence& key : keys) names.append(key.toString(QKeySequence::NativeText));
  return hint + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// A read-out's caption, tied to it so that a screen reader names the read-out.
QLabel* Caption(QWidget* band, const char* name, const char* text, QRect bounds, QLabel* readOut) {
  auto* label = new QLabel(QLatin1String(text), band);
  label->setBuddy(readOut);
  readOut->setAccessibleName(label->text().chopped(1));
  label->setObjectName(QLatin1String(name));
  label->setGeometry(bounds);
  // Ends just before its read-out whatever the face's width.
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

void TForm1::CreateBands() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("Client"));
  client->setMinimumSize(ClientWidth, ClientHeight);
  setCentralWidget(client);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  CreateAlgorithmBand(Band(client, "Panel2", AlgorithmBandHeight));
  QFrame* list = Band(client, "Panel3", 0);
  list->setFrameStyle(QFrame::NoFrame);
  column->setStretchFactor(list, 1);
  CreateListBand(list);
  CreateReadOutBand(Band(client, "Panel1", ReadOutBandHeight));
}

void TForm1::CreateAlgorithmBand(QWidget* band) {
  for (const TAlgorithmControls& controls : AlgorithmControls) {
    TAlgorithm algorithm = controls.Algorithm;
    if (!HasButton(algorithm)) continue;
    // No caption: the picture names the algorithm; the menu item's caption
    // serves as the hint.
    TMeSpeedButton* button =
        SpeedButton(band, controls.ButtonName, QRect(7 + 89 * algorithm, 4, 86, 25), AlgCaption(algorithm));
    button->setCheckable(true);
    button->SetTag(AlgButtonTag(algorithm));
    button->SetGlyph([algorithm](qreal ratio) { return AlgorithmPicture(algorithm, ratio); });
    connect(button, &TMeSpeedButton::clicked, this, Guard([this, algorithm] { AlgorithmButtonClick(algorithm); }));
    FAlgButtons[algorithm] = button;
  }
}

void TForm1::CreateListBand(QWidget* band) {
  FVst = new TVst(FState, FBoxes, band);
  FVst->setAccessibleName(QStringLiteral("Folds and files"));
  auto* layout = new QVBoxLayout(band);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FVst);
  CreateListKeys();
}

void TForm1::CreateReadOutBand(QWidget* band) {
  FReadOuts[roFolds] = ReadOut(band, "Folds", QRect(38, 3, 102, 20));
  Caption(band, "Label1", "Folds:", QRect(2, 3, 33, 20), FReadOuts[roFolds]);
  FReadOuts[roFiles] = ReadOut(band, "Files", QRect(173, 3, 102, 20));
  Caption(band, "Label2", "Files:", QRect(140, 3, 30, 20), FReadOuts[roFiles]);
  FReadOuts[roPercent] = ReadOut(band, "Percent", QRect(280, 3, 51, 20));
  FReadOuts[roPercent]->setAccessibleName(QStringLiteral("Percent"));
  for (TReadOut panel : {roFolds, roFiles}) {
    FReadOuts[panel]->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    FReadOuts[panel]->setFocusPolicy(Qt::NoFocus);  // a click filters; the focus stays where it was
    connect(FReadOuts[panel], &QLabel::linkActivated, this, Guard([this] { FilterClick(ncNew); }));
  }
  FRunCaption = std::make_unique<TRunCaption>(*this, *FReadOuts[roFiles], *FReadOuts[roPercent], FNow);
  auto* anchors = new TEdgeAnchors(*band, ClientWidth);

  struct TCommand {
    const char* Name;
    const char* Hint;
    int Left;
    TCommandPicture Picture;
    void (TMainWindow::*Click)();
    std::array<QKeyCombination, 2> Keys;  // QKeyCombination() where there is none
  };
  const TCommand Commands[] = {
      {"btnRun", "Start", 341, cpRun, &TMainWindow::btnRunClick, {Qt::Key_F5, Qt::CTRL | Qt::Key_R}},
      {"btnStop", "Stop", 384, cpStop, &TMainWindow::btnStopClick, {Qt::Key_Escape}},
      {"btnClear", "Clear", 427, cpClear, &TMainWindow::btnClearClick, {}},
  };
  for (const TCommand& command : Commands) {
    QList<QKeySequence> keys;
    for (QKeyCombination key : command.Keys) {
      if (key != QKeyCombination()) keys.append(QKeySequence(key));
    }
    TMeSpeedButton* button =
        SpeedButton(band, command.Name, QRect(command.Left, 2, 42, 22), WithKeys(QLatin1String(command.Hint), keys));
    TCommandPicture picture = command.Picture;
    button->SetGlyph([picture](qreal ratio) { return CommandPicture(picture, ratio); });
    connect(button, &TMeSpeedButton::clicked, this, Guard([this, click = command.Click] { ReadOutBandClick(click); }));
    // A key is a click on the button, so the state rules decide as for the mouse.
    if (!keys.isEmpty()) WindowKey(QByteArray("key") + command.Name, keys, [button] { button->click(); });
    if (command.Left >= RightHandFrom) anchors->Anchor(*button);
  }

  for (std::size_t i = 0; i < FilterControls.size(); ++i) {
    const TFilterControls& controls = FilterControls[i];
    TMeSpeedButton* button =
        SpeedButton(band, controls.Name, QRect(controls.Left, 2, 30, 22), QLatin1String(controls.Hint));
    button->SetTag(-1);
    NodeCheck code = controls.Code;
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);  // until there is something to show
    connect(button, &TMeSpeedButton::clicked, this, Guard([this, code] { FilterClick(code); }));
    FFilterButtons[i] = button;
    FFilterCodes[i] = code;
    FFilterHints[i] = QLatin1String(controls.Hint);
    if (controls.Left >= RightHandFrom) anchors->Anchor(*button);
  }
}

void TForm1::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  // Alt and the underlined letter open a menu; the captions' words stay.
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  auto item = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, Guard(handler));
    return action;
  };
  item(file, "menuOpenFold", QStringLiteral("Open Fold..."), [this] {
    menuOpenFoldClick();
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  item(file, "menuOpenFile", QStringLiteral("Open File..."), [this] {
    menuOpenFileClick();
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  item(file, "menuCompareWithList", QStringLiteral("Compare With List..."), [this] { menuCompareWithListClick(); });
  item(file, "menuSaveReport", QStringLiteral("Save Report..."), [this] { menuSaveReportClick(); });
  FUpdateList = item(file, "menuUpdateList", QStringLiteral("Update List"), [this] { FState.menuUpdateListClick(); });
  // Greyed whenever it would be refused; the command still asks the state itself.
  FUpdateList->setEnabled(false);
  connect(file, &QMenu::aboutToShow, this, [this] { FUpdateList->setEnabled(FState.CanUpdateList()); });
  file->addSeparator();
  item(file, "menuClearlists", QStringLiteral("Clear lists"), [this] { FState.menuClearlistsClick(); });
  file->addSeparator();
  item(file, "menuExit", QStringLiteral("Exit"), [this] { close(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* algorithm = bar->addMenu(QStringLiteral("&Algorithm"));
  algorithm->setObjectName(QStringLiteral("Algorithm1"));
  auto* group = new QActionGroup(algorithm);
  // Unchecking the checked item leaves none checked, as a released button does.
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const TAlgorithmControls& controls : AlgorithmControls) {
    TAlgorithm chosen = controls.Algorithm;
    // The items of algorithms without a button come after a line, below the seven.
    if (chosen == AlgButtonCount) algorithm->addSeparator();
    QAction* action =
        item(algorithm, controls.MenuItemName, AlgCaption(chosen), [this, chosen] { AlgorithmMenuClick(chosen); });
    action->setCheckable(true);
    group->addAction(action);
    FAlgMenuItems[chosen] = action;
  }

  // "?" is a command of the menu bar itself, not a menu.
  QAction* about = bar->addAction(QStringLiteral("?"));
  about->setObjectName(QStringLiteral("About1"));
  connect(about, &QAction::triggered, this, Guard([this] { About1Click(); }));
  // The bar opens no menu for it, and on this desktop's style it takes no
  // Return or Space either (see eventFilter); F1 opens it too.
  bar->installEventFilter(this);
  WindowKey("keyAbout", {QKeySequence(Qt::Key_F1)}, [about] { about->trigger(); });

  // F10 opens the first menu, as on the other desktops' programs.
  WindowKey("keyMenuBar", {QKeySequence(Qt::Key_F10)}, [bar] { bar->setActiveAction(bar->actions().constFirst()); });
}

void TForm1::CreateListKeys() {
  // The context menu on the selected row, and its Delete where the menu would offer it.
  WindowKey("keyListMenu", {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)},
            [this] { FVst->OpenMenuForSelection(); });
  WindowKey("keyDelete", {QKeySequence(QKeySequence::Delete)}, [this] { FVst->DeleteSelection(); });
}

void TForm1::WindowKey(const QByteArray& name, const QList<QKeySequence>& keys, const std::function<void()>& handler) {
  auto* action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, Guard(handler));
  addAction(action);
}
