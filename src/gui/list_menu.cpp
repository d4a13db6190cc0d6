#include "gui/list_menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cctype>

#include "app/main_window.h"
#include "filelist/message_box.h"

namespace {

constexpr unsigned ErrorOk = 0x10;  // OK, error icon

bool ClipboardHasText() {
  const QMimeData* content = QGuiApplication::clipboard()->mimeData();
  return content && content->hasText();
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

}  // namespace

TListMenu::TListMenu(TMainWindow& state, TMessageBox& boxes, QWidget* parent)
    : QMenu(parent),
      FState(state),
      FBoxes(boxes),
      // The text after the tab is the key shown beside the item.
      FDelete(AddItem("mDelete", QStringLiteral("Delete\tDel"))),
      FN8(AddItem("mN8", {})),
      FExpandAll(AddItem("mExpandAll", QStringLiteral("Expand All"))),
      FCollapseAll(AddItem("mCollapseAll", QStringLiteral("Collapse All"))),
      FN6(AddItem("mN6", {})),
      FCopy(AddItem("mCopy", QStringLiteral("Copy Hash Value"))),
      FPaste(AddItem("mPaste", QStringLiteral("Paste Hash Value"))) {
  setObjectName(QStringLiteral("PopupMenu1"));
  // The program decides which separators show.
  setSeparatorsCollapsible(false);
  connect(FDelete, &QAction::triggered, this, [this] { FState.mDeleteClick(); });
  connect(FExpandAll, &QAction::triggered, this, &TListMenu::mExpandAllClick);
  connect(FCollapseAll, &QAction::triggered, this, &TListMenu::mCollapseAllClick);
  connect(FCopy, &QAction::triggered, this, &TListMenu::mCopyClick);
  connect(FPaste, &QAction::triggered, this, &TListMenu::mPasteClick);
}

QAction* TListMenu::AddItem(const char* name, const QString& caption) {
  QAction* item = caption.isEmpty() ? addSeparator() : addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

void TListMenu::OpenFor(const TTreeNode& node, const QPoint& where) {
  const TFileTree& tree = FState.vst();
  if (!SetMenuItems(FItems, FState.inKind(), FState.inStatus(), node.Data, tree.IsRoot(&node), ClipboardHasText())) {
    return;
  }
  ShowItems();
  popup(where);
}

void TListMenu::DeleteFor(const TTreeNode& node) {
  // Asked of a copy: the items of the last opening stay as they were.
  TMenuItems items = FItems;
  const TFileTree& tree = FState.vst();
  if (SetMenuItems(items, FState.inKind(), FState.inStatus(), node.Data, tree.IsRoot(&node), ClipboardHasText()) &&
      items.mDelete) {
    FDelete->trigger();
  }
}

void TListMenu::ShowItems() {
  FDelete->setVisible(FItems.mDelete);
  FN8->setVisible(FItems.mN8);
  FExpandAll->setVisible(FItems.mExpandAll);
  FCollapseAll->setVisible(FItems.mCollapseAll);
  FN6->setVisible(FItems.mN6);
  FCopy->setVisible(FItems.mCopy);
  FPaste->setVisible(FItems.mPaste);
  FPaste->setEnabled(FItems.mPasteEnabled);
}

void TListMenu::mExpandAllClick() {
  if (!FState.vst().IsEmpty()) FState.vst().FullExpand();
}

void TListMenu::mCollapseAllClick() {
  TFileTree& tree = FState.vst();
  if (tree.IsEmpty()) return;
  tree.FullCollapse();
  // A selection inside a closed folder could be neither seen nor reached by the
  // keyboard; it moves to the root that holds it, the row that stays in sight.
  if (TTreeNode* selected = tree.GetFirstSelected()) {
    while (!tree.IsRoot(selected)) selected = selected->Parent();
    tree.Select(selected);
  }
}

void TListMenu::mCopyClick() {
  const TTreeNode* node = FState.vst().GetFirstSelected();
  if (!node || node->Data.Digest.empty()) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(node->Data.Digest));
}

// The clipboard's text is compared as it is: a trailing line break makes a mismatch.
void TListMenu::mPasteClick() {
  const TTreeNode* node = FState.vst().GetFirstSelected();
  if (!node) return;
  std::string pasted = QGuiApplication::clipboard()->text().toStdString();
  const std::string& digest = node->Data.Digest;
  std::string message = "Paste value:\r\n" + pasted + "\r\n\r\nHash value:\r\n" + digest;
  if (SameIgnoringCase(pasted, digest)) {
    FBoxes.ShowMessageBox(message, "Information", 0x40);
  } else {
    FBoxes.ShowMessageBox(message, "Error", ErrorOk);
  }
}
