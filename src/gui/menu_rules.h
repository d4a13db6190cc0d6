#pragma once
// Which items the list's context menu shows for a right click on a node. An
// opening sets only what its row of rules names; everything else stays as the
// last opening left it, so the state lives as long as the menu.

#include "app/vst_state.h"
#include "filelist/file_node.h"

struct TMenuItems {
  bool mDelete = true;
  bool mN8 = true;
  bool mExpandAll = true;
  bool mCollapseAll = true;
  bool mN6 = true;
  bool mCopy = true;
  bool mPaste = true;
  bool mPasteEnabled = true;
};

// False when no menu opens in this state. States the commands never produce
// are assertion failures.
bool SetMenuItems(TMenuItems& items, VSTKind kind, VSTStatus status, const TFileNode& record, bool isRoot,
                  bool clipboardHasText);
