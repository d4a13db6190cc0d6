#pragma once
// The algorithm of the list: which algorithm is chosen, which button the group
// shows down and which radio item of the "Algorithm" menu is checked, and
// whether the buttons are locked; or the algorithm of a loaded list that has
// no button. A change of algorithm is first put to the list's state, which may
// clear the results for it or refuse it.

#include <optional>
#include <string_view>

#include "app/algorithm_buttons.h"
#include "digest/hash.h"
#include "hashlist/list_algo.h"

class TMainWindowPort;

// What the algorithm asks of the list's state before it changes.
class TAlgorithmGate {
 public:
  // A check list keeps its list's algorithm, and a run keeps its own, so their
  // menu items do nothing.
  virtual bool MenuLocked() const = 0;
  // Tells the state that the algorithm is about to change; false when it must
  // not, because results stay that were made with the old one.
  virtual bool AllowAlgorithmChange() = 0;

 protected:
  ~TAlgorithmGate() = default;
};

class TAlgorithmChoice final {
 public:
  TAlgorithmChoice(TMainWindowPort& port, TAlgorithmGate& gate) : FPort(port), FGate(gate) {}

  // A press released inside an unlocked button: it toggles within the group and
  // runs the click handler. A locked button ignores it.
  void ButtonPressed(TAlgorithm button);
  // The button's radio item in the "Algorithm" menu.
  void MenuChosen(TAlgorithm button);
  // Selects the algorithm of a hash list that has just been loaded, locked or
  // not; one without a button is kept as the run's algorithm, none shown down.
  void SelectListAlgorithm(TListAlgo code);
  // False locks the buttons, as a run and a loaded hash list do.
  void SetCanDone(bool value);
  // Nothing chosen, down or checked, no list's algorithm, and the buttons
  // unlocked: an empty list's.
  void Clear();

  TAlgChoice Selected() const { return FSelected; }
  TAlgChoice Down() const { return FDown; }
  TAlgChoice CheckedMenuItem() const { return FCheckedMenuItem; }
  // A run needs an algorithm chosen and still shown down, or a loaded list's.
  bool ReadyToRun() const { return FListDigest || (FSelected && FDown == FSelected); }
  // Whether there is an algorithm to run or report with.
  bool HasRunAlgorithm() const { return FSelected || FListDigest; }
  // The algorithm of a run: the loaded list's without a button, else the selected one's.
  TDigestAlgo RunAlgorithm() const;
  // The algorithm of a run as lists name it.
  std::string_view RunAlgorithmName() const;

 private:
  void Click(TAlgorithm button, TAlgSender sender);
  void SetButtonDown(TAlgorithm button, bool down);
  void SetMenuItemChecked(TAlgorithm button, bool checked);

  TMainWindowPort& FPort;
  TAlgorithmGate& FGate;
  TAlgChoice FSelected;
  TAlgChoice FDown;             // the group lets at most one button be down
  TAlgChoice FCheckedMenuItem;  // and at most one radio item be checked
  std::optional<TDigestAlgo> FListDigest;  // a loaded list's algorithm without a button
  bool FCanDone = true;
};
