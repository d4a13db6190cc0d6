// The view follows the order the loading leaves: every level sorted after each
// added path, folders first, numbers by their value.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "list_view_fixture.h"

namespace {

using ListOrderTest = TListViewTest;

// The texts of a node's rows in the view, in order.
std::string RowTexts(const QAbstractItemModel& model, const QModelIndex& parent) {
  std::string texts;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    if (!texts.empty()) texts += ' ';
    texts += model.index(row, 0, parent).data().toString().toStdString();
  }
  return texts;
}

TEST_F(ListOrderTest, EachAddedPathLeavesEveryLevelSortedOnScreen) {
  std::string folder = Disk.MakeFolder("b-root");
  for (const char* name : {"file10", "File2", "file1", "a.txt"}) WriteWholeFile(folder + "/" + name, "x");
  Disk.MakeFolder("b-root/zeta");
  WriteWholeFile(Disk.MakeFolder("b-root/alpha") + "/x10", "y");
  WriteWholeFile(folder + "/../a-file", "z");
  Drop({folder, Disk.At("a-file")});
  QCoreApplication::processEvents();

  const QAbstractItemModel& model = *View.model();
  EXPECT_EQ(RowTexts(model, {}), "b-root a-file") << "folders come first, also among roots";
  QModelIndex root = model.index(0, 0);
  EXPECT_EQ(RowTexts(model, root), "alpha zeta a.txt file1 File2 file10");
  EXPECT_EQ(View.model()->index(0, 0, root).data(Qt::DecorationRole).isNull(), false);
}

}  // namespace
