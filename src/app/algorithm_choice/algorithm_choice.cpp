#include "app/algorithm_choice/algorithm_choice.h"

#include "app/list_digest.h"
#include "app/main_window_port.h"
#include "digest/digest_stream.h"

namespace {

// The group holds at most one: `button` becomes it, or, when it was it, none.
void SetOrClear(TAlgChoice& one, TAlgorithm button, bool set) {
  if (set) {
    one = button;
  } else if (one == button) {
    one.reset();
  }
}

}  // namespace

void TAlgorithmChoice::ButtonPressed(TAlgorithm button) {
  if (!FCanDone) return;
  // The group allows all buttons up, so pressing the down button releases it.
  SetButtonDown(button, FDown != button);
  Click(button, asButton);
}

void TAlgorithmChoice::MenuChosen(TAlgorithm button) { Click(button, asMenuItem); }

// The one click handler of all the algorithms' buttons and menu items. When a
// button was the sender, the group has already toggled it.
void TAlgorithmChoice::Click(TAlgorithm button, TAlgSender sender) {
  // The locked buttons never get here.
  if (sender == asMenuItem && FGate.MenuLocked()) return;
  if (FSelected != button) {
    if (!FGate.AllowAlgorithmChange()) {
      // No to clearing the results: the old algorithm stays, shown down again.
      if (FSelected) {
        SetButtonDown(*FSelected, true);
      } else {
        SetButtonDown(button, false);
      }
    } else {
      SetButtonDown(button, true);
      FSelected = button;
    }
  }
  SetMenuItemChecked(button, FDown == button);
}

void TAlgorithmChoice::SelectListAlgorithm(TListAlgo code) {
  // Setting a button down from the program works on a locked button too.
  if (TAlgChoice button = AlgorithmOfListAlgo(code)) {
    Click(*button, asButton);
  } else {
    FListDigest = DigestAlgoOfListAlgo(code);
  }
}

TDigestAlgo TAlgorithmChoice::RunAlgorithm() const {
  return FListDigest ? *FListDigest : DigestAlgoOf(FSelected.value());
}

std::string_view TAlgorithmChoice::RunAlgorithmName() const { return TDigestStream(RunAlgorithm()).ListName(); }

void TAlgorithmChoice::SetCanDone(bool value) {
  FCanDone = value;
  FPort.SetAlgorithmButtonsCanDone(value);
}

void TAlgorithmChoice::Clear() {
  FCheckedMenuItem.reset();
  FPort.ShowAlgorithmMenuChecked(FCheckedMenuItem);
  SetCanDone(true);
  if (FSelected) SetButtonDown(*FSelected, false);
  FSelected.reset();
  FListDigest.reset();
}

void TAlgorithmChoice::SetButtonDown(TAlgorithm button, bool down) {
  SetOrClear(FDown, button, down);
  FPort.ShowAlgorithmButtonDown(FDown);
}

void TAlgorithmChoice::SetMenuItemChecked(TAlgorithm button, bool checked) {
  SetOrClear(FCheckedMenuItem, button, checked);
  FPort.ShowAlgorithmMenuChecked(FCheckedMenuItem);
}
