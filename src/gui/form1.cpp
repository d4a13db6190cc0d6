/*
 * Implements the window's side of the run control's port. Message boxes go to FBoxes, progress,
 * counts and aborting go to the precheck window while it is shown, and list drawing goes to FVst.
 * Each read-out label is rebuilt from two stored parts, the plain text and the new-entry count, so
 * either can change alone. The filter buttons' look comes from the results present
 * (FFilterPresent) and the last filter chosen (FShownFilter). While the status is vsCalc the title
 * belongs to the run's figures, and ShowCaption leaves it alone.
 */
#include "gui/form1.h"

#include <QCoreApplication>
#include <QLabel>

#include "app/decimal_separator.h"
#include "app/result_counts.h"
#include "filelist/tree.h"
#include "gui/desktop_registration.h"
#include "gui/filter_pictures.h"
#include "gui/focus_return.h"
#include "gui/form4.h"
#include "gui/list_pictures.h"
#include "gui/me_speed_button.h"
#include "gui/run_caption.h"
#include "gui/vst.h"
#include "gui/window_caption.h"
#include "gui/window_font.h"

TForm1::TForm1(const TDateSource& dates, std::vector<std::string> commandLine, TNow now)
    : FNow(now), FState(*this, dates), FCommandLine(std::move(commandLine)), FDecimalSeparator(UserDecimalSeparator()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Veltrane"));
  setFont(WindowFont());
  CreateMenus();
  // The bands exist before the resize, so minimumSizeHint includes the client's minimum size.
  CreateBands();
  // Opens at the laid-out size, its smallest; the size is not kept between starts.
  resize(minimumSizeHint());
  RegisterWithDesktop(this);
  FState.SetShowsNewEntries(true);
  // The run control's start-up comes last, once the controls it shows its state on exist.
  FState.FormCreate();
}

TForm1::~TForm1() {
  // The list view reads the run control's tree, which goes with this object's
  // members, before QWidget would delete the view.
  delete FVst;
}

int TForm1::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return FBoxes.ShowMessageBox(text, caption, flags);
}

int TForm1::ShowQuestion(const std::string& text, const std::string& caption, unsigned flags,
                         const TButtonCaptions& buttons) {
  return FBoxes.ShowQuestion(text, caption, flags, buttons);
}

// A run asks for this between all its steps, up to several times per file;
// letting events through every PumpInterval keeps the window answering without
// making a run over many small files wait on the event loop.
void TForm1::PumpEvents() {
  // With the precheck window up, its PumpDue decides first; if it is not due, nothing is pumped.
  if (FForm4 && !FForm4->PumpDue()) return;
  TPaceClock::time_point now = FNow();
  // Throttling holds only during a run: a call 5 ms after the last pump returns, while one 20 ms
  // or more after it pumps and resets FLastPump. Outside a run every call pumps.
  if (FState.inStatus() == vsCalc && now - FLastPump < PumpInterval) return;
  FLastPump = now;
  QCoreApplication::processEvents();
}

void TForm1::SetProgress(int position, int maximum) {
  if (FForm4) FForm4->SetProgress(position, maximum);
}

void TForm1::ShowFound(std::int32_t folds, std::int32_t files) {
  if (FForm4) FForm4->ShowFound(folds, files);
}

// False whenever no precheck window is shown.
bool TForm1::Aborted() const { return FForm4 && FForm4->Aborted(); }

void TForm1::BringToFront() {
  if (isActiveWindow()) return;
  raise();
  activateWindow();
}

void TForm1::SetTreeLook(bool showTreeLines, int indent) { FVst->SetTreeLook(showTreeLines, indent); }

void TForm1::ShowPrecheckWindow(const std::function<void()>& load) {
  // Locals are destroyed in reverse order, so FForm4 is cleared first, then the precheck window
  // closes, and only then is the focus given back.
  TFocusReturn focusBack(*this);
  TForm4 form4(*this, load, FNow);
  FForm4 = &form4;
  struct TClosed {
    TForm4*& Reference;
    // Clears FForm4 also when ShowModalAndLoad throws, so the pointer never outlives the stack
    // window.
    ~TClosed() { Reference = nullptr; }
  } closed{FForm4};
  form4.ShowModalAndLoad();
}

void TForm1::AcceptDroppedFiles(bool accept) { setAcceptDrops(accept); }

void TForm1::SetAlgorithmButtonsCanDone(bool canDone) {
  for (TMeSpeedButton* button : FAlgButtons) button->SetCanDone(canDone);
}

void TForm1::ShowAlgorithmButtonDown(TAlgChoice down) {
  // Only the button algorithms are walked; a choice without a button leaves every button up.
  for (int i = 0; i < AlgButtonCount; ++i) FAlgButtons[i]->setChecked(down == TAlgorithm(i));
}

void TForm1::ShowAlgorithmMenuChecked(TAlgChoice checked) {
  for (int i = 0; i < AlgorithmCount; ++i) FAlgMenuItems[i]->setChecked(checked == TAlgorithm(i));
  // An algorithm without a button shows in the title instead.
  ShowCaption();
}

void TForm1::ShowReadOut(TReadOut panel, const std::string& text) {
  // The text is stored so that ShowNewEntries can redraw the label without it.
  FReadOutTexts[panel] = QString::fromStdString(text);
  ShowReadOutText(panel);
}

void TForm1::ShowNewEntries(std::int32_t folds, std::int32_t files) {
  FNewCounts = {folds, files};
  ShowReadOutText(roFolds);
  ShowReadOutText(roFiles);
}

void TForm1::ShowReadOutText(TReadOut panel) {
  QLabel* label = FReadOuts[panel];
  // The percent read-out has no new-entry count; FNewCounts is indexed by roFolds and roFiles.
  std::int32_t added = panel == roPercent ? 0 : FNewCounts[panel];
  if (added == 0) {
    // Plain text, so a read-out text is never taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(FReadOutTexts[panel]);
    label->setToolTip({});
    return;
  }
  label->setTextFormat(Qt::RichText);
  // The stored text is escaped inside the rich text; e.g. "120" with 3 new entries shows "120 +3
  // new", whose link the layout ties to the ncNew filter.
  label->setText(FReadOutTexts[panel].toHtmlEscaped() + QStringLiteral(" <a href=\"new\"><span style=\"color:") +
                 GlyphColor(ncNew).darker(130).name() + QStringLiteral(";\">+") + QString::number(added) +
                 QStringLiteral(" new</span></a>"));
  label->setToolTip(QStringLiteral("%1 not in the list; click to show only the new entries")
                        .arg(panel == roFolds ? QStringLiteral("New folds") : QStringLiteral("New files")));
}

void TForm1::ShowFilterBar(TPresentResults present) {
  FFilterPresent = present;
  for (int i = 0; i < FilterButtonCount; ++i) {
    NodeCheck code = FFilterCodes[i];
    bool active = HasResult(present, code);
    FFilterButtons[i]->SetTag(active ? 1 : -1);
    FFilterButtons[i]->SetGlyph([code, active](qreal) { return FilterPicture(code, active); });
  }
  ShowFilterState();
  ShowCaption();
}

void TForm1::FilterClick(NodeCheck code) {
  FState.FilterButtonClick(code);
  // The filter is remembered only outside a run and only for a result present in the list;
  // otherwise the earlier one stays.
  if (FState.inStatus() != vsCalc && HasResult(FFilterPresent, code)) FShownFilter = code;
  ShowFilterState();
}

void TForm1::ShowFilterState() {
  // With no results present, no counting is done and every count is zero.
  TResultCounts counts = FFilterPresent ? CountResults(FState.vst()) : TResultCounts();
  // While everything is shown, the All button is the pressed one, whatever was remembered.
  NodeCheck shown = FState.AllShown() ? AllResults : FShownFilter;
  for (int i = 0; i < FilterButtonCount; ++i) {
    TMeSpeedButton* button = FFilterButtons[i];
    NodeCheck code = FFilterCodes[i];
    bool active = HasResult(FFilterPresent, code);
    button->setToolTip(active ? FFilterHints[i] + QStringLiteral(": ") + QString::number(counts.Of(code))
                              : FFilterHints[i]);
    // If the shown result is not present, no button is pressed.
    button->setChecked(active && code == shown);
    button->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
  }
}

void TForm1::ShowCaption() {
  if (FState.inStatus() != vsCalc) setWindowTitle(WindowCaption(FState));
}

void TForm1::SetTreeColor(std::uint32_t colour) { FVst->SetTreeColor(colour); }

void TForm1::RepaintNode(const TTreeNode* node) {
  FVst->RepaintNode(node);
  // During a run the run's figures in the title may depend on the repainted node.
  if (FState.inStatus() == vsCalc) FRunCaption->Repainted(FState, node);
}
