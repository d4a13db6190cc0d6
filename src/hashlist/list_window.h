#pragma once
// What the list reader asks of the main window beyond the tree and the precheck
// window. The run control's window port implements it.

class TListWindow {
 public:
  virtual ~TListWindow() = default;
  // Brings the program to the front when another application is active.
  virtual void BringToFront() = 0;
  // A tree is drawn with tree lines and an indent; a flat list with neither.
  virtual void SetTreeLook(bool showTreeLines, int indent) = 0;
};
