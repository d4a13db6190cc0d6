#pragma once
// The main window: three bands (the algorithm buttons, the list, the read-outs
// with Run, Stop, Clear and the result filters) under the menus "File",
// "Algorithm" and "?". It shows the run control's state and reports the user's
// actions to it; every decision is the run control's.

#include <QKeySequence>
#include <QMainWindow>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_port.h"
#include "filelist/pace_clock.h"
#include "gui/message_boxes.h"

class QAction;
class QLabel;
class TDateSource;
class TForm4;
class TMeSpeedButton;
class TRunCaption;
class TVst;

// The result filter buttons, left to right: Good, Bad, Miss, Unreadable, All.
inline constexpr int FilterButtonCount = 5;

class TForm1 final : public QMainWindow, public TMainWindowPort {
  Q_OBJECT

 public:
  // `commandLine`: the program's arguments as the system gave them, loaded on
  // the window's first activation. `now` is the clock that paces letting
  // events through and showing the run's figures.
  TForm1(const TDateSource& dates, std::vector<std::string> commandLine, TNow now = &TPaceClock::now);
  ~TForm1() override;

  TMainWindow& State() { return FState; }
  TMessageBox& Boxes() { return FBoxes; }
  // The precheck window while it is shown, else nullptr.
  TForm4* PrecheckWindow() const { return FForm4; }

  // TMainWindowPort.
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  int ShowQuestion(const std::string& text, const std::string& caption, unsigned flags,
                   const TButtonCaptions& buttons) override;
  void PumpEvents() override;
  void SetProgress(int position, int maximum) override;
  void ShowFound(std::int32_t folds, std::int32_t files) override;
  bool Aborted() const override;
  void BringToFront() override;
  void SetTreeLook(bool showTreeLines, int indent) override;
  void ShowPrecheckWindow(const std::function<void()>& load) override;
  void AcceptDroppedFiles(bool accept) override;
  void SetAlgorithmButtonsCanDone(bool canDone) override;
  void ShowAlgorithmButtonDown(TAlgChoice button) override;
  void ShowAlgorithmMenuChecked(TAlgChoice item) override;
  void ShowReadOut(TReadOut panel, const std::string& text) override;
  void ShowFilterBar(TPresentResults present) override;
  void SetTreeColor(std::uint32_t colour) override;
  void RepaintNode(const TTreeNode* node) override;
  std::string DecimalSeparator() const override { return FDecimalSeparator; }
  TAlgChoice AskListAlgorithm(const std::string& text, const std::vector<TAlgorithm>& choices) override;
  void ShowNewEntries(std::int32_t folds, std::int32_t files) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  static constexpr std::chrono::milliseconds PumpInterval{20};
  TNow FNow;
  TPaceClock::time_point FLastPump;
  // The bands and menus (form1_layout.cpp).
  void CreateBands();
  void CreateAlgorithmBand(QWidget* band);
  void CreateListBand(QWidget* band);
  void CreateReadOutBand(QWidget* band);
  void CreateMenus();
  void CreateListKeys();
  // A read-out's count, with the new entries beside it as a link to their filter.
  void ShowReadOutText(TReadOut panel);
  // The title, unless a run's figures are in it.
  void ShowCaption();
  // The filter buttons' hints with their counts, the one shown pressed, and Tab
  // passing over those with nothing to show.
  void ShowFilterState();
  void FilterClick(NodeCheck code);
  // A key of the whole window that runs `handler`, as its button or item would.
  void WindowKey(const QByteArray& name, const QList<QKeySequence>& keys, const std::function<void()>& handler);

  // The commands (form1_commands.cpp).
  // Run, Stop and Clear; once no run goes on, the title is the plain caption again.
  void ReadOutBandClick(void (TMainWindow::*click)());
  void AlgorithmButtonClick(TAlgorithm button);
  void AlgorithmMenuClick(TAlgorithm button);
  void AfterwardsShowAlgorithmChoice(const std::function<void()>& command);
  void menuOpenFoldClick();
  void menuOpenFileClick();
  void menuSaveReportClick();
  void menuCompareWithListClick();
  void About1Click();
  void FormActivate();

  TCentredMessageBoxes FBoxes{*this};
  TMainWindow FState;
  std::vector<std::string> FCommandLine;
  std::string FDecimalSeparator;
  QString FReportFolder;  // where the last report went, this session

  std::array<TMeSpeedButton*, AlgButtonCount> FAlgButtons{};
  std::array<QAction*, AlgorithmCount> FAlgMenuItems{};
  std::array<TMeSpeedButton*, FilterButtonCount> FFilterButtons{};
  std::array<NodeCheck, FilterButtonCount> FFilterCodes{};
  std::array<QString, FilterButtonCount> FFilterHints;
  TPresentResults FFilterPresent = 0;
  NodeCheck FShownFilter = AllResults;
  std::array<QLabel*, 3> FReadOuts{};  // by TReadOut
  std::array<QString, 3> FReadOutTexts;
  std::array<std::int32_t, 2> FNewCounts{};  // folds and files, by TReadOut
  QAction* FUpdateList = nullptr;
  TVst* FVst = nullptr;
  std::unique_ptr<TRunCaption> FRunCaption;
  TForm4* FForm4 = nullptr;
  bool FWatchingExposure = false;
  // Where "Open File..." starts: the folder of the files last chosen, for as long
  // as the program runs, as LastFold is for folders.
  QString FLastFileFolder;
};
