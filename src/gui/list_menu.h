#pragma once
// The list's context menu: delete a root of a list being put together, open
// or close every folder, and copy a file's digest to the clipboard or compare
// the clipboard's text with it.

#include <QMenu>

#include "gui/menu_rules.h"

class QAction;
class TMainWindow;
class TMessageBox;
class TTreeNode;

class TListMenu final : public QMenu {
  Q_OBJECT

 public:
  TListMenu(TMainWindow& state, TMessageBox& boxes, QWidget* parent);

  // Sets the items for a right click on `node` and opens the menu at `where`
  // (screen coordinates), unless the list is busy.
  void OpenFor(const TTreeNode& node, const QPoint& where);
  // The Delete key on `node`: the item's own command, where an opening for
  // `node` would show it.
  void DeleteFor(const TTreeNode& node);

  void mExpandAllClick();
  void mCollapseAllClick();
  void mCopyClick();
  void mPasteClick();

 private:
  QAction* AddItem(const char* name, const QString& caption);
  void ShowItems();

  TMainWindow& FState;
  TMessageBox& FBoxes;
  TMenuItems FItems;
  QAction* FDelete;
  QAction* FN8;
  QAction* FExpandAll;
  QAction* FCollapseAll;
  QAction* FN6;
  QAction* FCopy;
  QAction* FPaste;
};
