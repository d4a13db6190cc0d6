/*
 * Decides whether the list's context menu opens, and which of its items show, from the list's kind
 * and state and the clicked node's record. Calculation and blank lists share one set of rules, and
 * check lists have another.
 */
#include "gui/menu_rules.h"

#include "filelist/assertion.h"

namespace {

// A list that is being put together: only its roots can go; results can be
// copied and compared once a run has finished.
bool SetCalcListItems(TMenuItems& items, VSTStatus status, const TFileNode& record, bool isRoot,
                      bool clipboardHasText) {
  switch (status) {
    case vsWait:
      items.mDelete = isRoot;
      items.mCopy = items.mPaste = false;
      return true;
    case vsEnd:
      items.mDelete = false;
      // IsFile is compared with 1, so only file rows offer copy and paste.
      items.mCopy = items.mPaste = record.IsFile == 1;
      items.mPasteEnabled = clipboardHasText;
      return true;
    case vsCalc:
    case vsStop:
      return false;
    default:
      throw TAssertionFailure("Unit1", 1400);
  }
}

bool SetCheckListItems(TMenuItems& items, VSTStatus status, const TFileNode& record, bool clipboardHasText) {
  // Only a waiting or finished check list opens a menu, and on it nothing can be deleted.
  if (status != vsWait && status != vsEnd) return false;
  items.mDelete = false;
  switch (record.Layout) {
    case nlTree:
      items.mExpandAll = items.mCollapseAll = true;
      break;
    case nlFlat:
      items.mExpandAll = items.mCollapseAll = false;
      break;
    default:
      throw TAssertionFailure("Unit1", 1417);
  }
  switch (record.IsFile) {
    case 1:
      items.mCopy = items.mPaste = record.CheckCode != ncNew;  // a new file has no digest
      break;
    case 0:
      items.mCopy = items.mPaste = false;
      break;
    default:
      throw TAssertionFailure("Unit1", 1429);
  }
  items.mPasteEnabled = clipboardHasText;
  return true;
}

}  // namespace

bool SetMenuItems(TMenuItems& items, VSTKind kind, VSTStatus status, const TFileNode& record, bool isRoot,
                  bool clipboardHasText) {
  bool opens;
  switch (kind) {
    case vkblank:
    case vkCalc:
      opens = SetCalcListItems(items, status, record, isRoot, clipboardHasText);
      break;
    case vkCheck:
      opens = SetCheckListItems(items, status, record, clipboardHasText);
      break;
    default:
      throw TAssertionFailure("Unit1", 1438);
  }
  if (!opens) return false;
  // These two follow from the values just set or kept. Example: for a file row of a tree check
  // list, mDelete is false and mCopy and mCollapseAll are true, which gives mN8 false and mN6
  // true.
  items.mN8 = items.mDelete && items.mExpandAll;
  items.mN6 = items.mCopy && (items.mCollapseAll || items.mDelete);
  return true;
}
