#pragma once
// Everything the run control asks of whatever shows the main window: the Qt
// window, the command line's console, or a scripted fake in tests. It carries
// the window's visible state and nothing of the rules; the run control decides,
// the port only shows and reports.
//
// From the interfaces it extends:
// - ShowMessageBox: a question or notice over the main window; returns the button
//   pressed (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7; anything but IDYES counts as No).
// - PumpEvents: lets pending events through, so a handler may run inside another.
// - SetProgress and Aborted: the precheck window's bar and Abort flag, asked only
//   while that window is shown.
// - BringToFront and SetTreeLook: what the list reader asks of the window.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/algorithm_buttons.h"
#include "filelist/precheck_view.h"
#include "filelist/result_filter.h"
#include "hashlist/list_window.h"

class TTreeNode;

// The three read-out panels of the bottom bar.
enum TReadOut : std::uint8_t { roFolds, roFiles, roPercent };

// Windows colour values, 0x00BBGGRR.
inline constexpr std::uint32_t CalculationBlue = 0xF7EFDF;
inline constexpr std::uint32_t CheckGreen = 0xD7FFF3;

// Message box results and flags.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr unsigned WarningYesNo = 0x34;        // Yes and No, exclamation icon
inline constexpr unsigned InformationOk = 0x40;       // OK, information icon
inline constexpr unsigned WarningOk = 0x30;           // OK, exclamation icon
inline constexpr unsigned WarningOkCancel = 0x31;     // OK and Cancel, exclamation icon
inline constexpr unsigned WarningYesNoCancel = 0x33;  // Yes, No and Cancel, exclamation icon
inline constexpr unsigned ErrorOk = 0x10;             // OK, stop icon
inline constexpr unsigned SecondIsDefault = 0x100;    // added to a question's flags: its second button is the default

// Words that say what a question's buttons do, by the platform's button; an
// empty one keeps the button's usual word.
struct TButtonCaptions {
  std::string Ok{}, Cancel{}, Yes{}, No{};
};

class TMainWindowPort : public TPrecheckView, public TListWindow {
 public:
  // A question whose buttons say what they do; answered as ShowMessageBox is.
  // A port without a window to show the words in asks the plain question.
  virtual int ShowQuestion(const std::string& text, const std::string& caption, unsigned flags,
                           const TButtonCaptions& buttons) {
    (void)buttons;
    return ShowMessageBox(text, caption, flags);
  }

  // Shows the precheck window modally, with its Abort flag cleared, while the
  // main window is disabled; when it is first activated it calls `load` once and
  // then closes itself. Returns when the window has closed, also when `load` throws.
  virtual void ShowPrecheckWindow(const std::function<void()>& load) = 0;

  virtual void AcceptDroppedFiles(bool accept) = 0;

  // False locks the seven algorithm buttons: a click shows the pressed look and
  // changes nothing.
  virtual void SetAlgorithmButtonsCanDone(bool canDone) = 0;
  // The one button of the group shown down, or none.
  virtual void ShowAlgorithmButtonDown(TAlgChoice button) = 0;
  // The one checked radio item of the "Algorithm" menu, or none.
  virtual void ShowAlgorithmMenuChecked(TAlgChoice item) = 0;

  virtual void ShowReadOut(TReadOut panel, const std::string& text) = 0;
  // Each filter button is active exactly when its result code is in `present`.
  virtual void ShowFilterBar(TPresentResults present) = 0;
  virtual void SetTreeColor(std::uint32_t colour) = 0;
  // Redraws the node's row at once rather than at the next regular paint; the
  // run uses it for the current node and for a file's progress.
  virtual void RepaintNode(const TTreeNode* node) = 0;

  // The user's decimal separator, for the Percent read-out.
  virtual std::string DecimalSeparator() const = 0;

  // Asks which algorithm made the digests of the checksum list that `text`
  // names, offering the captions of `choices` (those whose digests have the
  // list's length, likeliest first); none when the user cancels.
  virtual TAlgChoice AskListAlgorithm(const std::string& text, const std::vector<TAlgorithm>& choices) {
    (void)text, (void)choices;
    return std::nullopt;
  }

  // How many folders and files a finished check found below the list's folders
  // that the list does not hold; 0, 0 when there are none to show.
  virtual void ShowNewEntries(std::int32_t folds, std::int32_t files) { (void)folds, (void)files; }
  // A run has just put a new hash list at `listPath`. Only the command line
  // reports it; a failed save has been told to the user already.
  virtual void HashListWritten(const std::string& listPath) { (void)listPath; }
  // The file of `node` changed while the run read it, so it got no digest and
  // is unreadable. Only the command line reports why.
  virtual void FileChangedWhileRead(const TTreeNode* node) { (void)node; }
  // The file of `node` read to another length than its size says, as files of
  // /proc and /sys do, so it got no digest and is unreadable.
  virtual void FileSizeNotItsLength(const TTreeNode* node) { (void)node; }
  // Only `started` of the `wanted` reader threads could be started, for
  // `reason`; the run goes on with them, or on its own thread when none started.
  // Only the command line tells it, when asked to be verbose.
  virtual void ReadersNotStarted(int started, int wanted, const std::string& reason) {
    (void)started, (void)wanted, (void)reason;
  }
};
