/*
 * Sets up the list view over the fixture's window at a fixed size and gives tests a checked photo
 * list, screenshots of the viewport and ways to find rows. Each helper pumps pending events first,
 * so layout and painting match the tree's latest state.
 */
#include "list_view_fixture.h"

#include <QCoreApplication>
#include <filesystem>

TListViewTest::TListViewTest() {
  View.resize(632, 373);
  View.show();
  QCoreApplication::processEvents();
}

void TListViewTest::LoadCheckedPhotos() {
  std::string folder = Disk.MakeFolder("photos");
  Disk.MakeFolder("photos/sub");
  Disk.MakeFolder("photos/other");
  WriteWholeFile(folder + "/a.txt", "abc");
  WriteWholeFile(folder + "/b.txt", "hello");
  WriteWholeFile(folder + "/sub/c.txt", "sea");
  WriteWholeFile(folder + "/other/d.txt", "dee");
  // The list is made before b.txt changes and sub/c.txt goes, so the check run afterwards finds
  // those two differ from it.
  std::string list = ListAndClear(folder);
  WriteWholeFile(folder + "/b.txt", "jello");
  std::filesystem::remove(folder + "/sub/c.txt");
  Drop({list});
  Window.btnRunClick();
  ASSERT_EQ(Window.inKind(), vkCheck);
  ASSERT_EQ(Window.inStatus(), vsEnd);
  QCoreApplication::processEvents();
}

QImage TListViewTest::Shot() {
  QCoreApplication::processEvents();
  return View.viewport()->grab().toImage();
}

// A node that a filter hides is not in the view's model at all.
bool TListViewTest::Hidden(const std::string& name) {
  QModelIndex index = IndexOf(name);
  // An invalid index means the model has no row for the node.
  if (!index.isValid()) return true;
  EXPECT_EQ(View.model()->index(index.row(), 0, index.parent()), index) << name << " is not where the model says";
  return false;
}

QPoint TListViewTest::RowPoint(const std::string& name) {
  QCoreApplication::processEvents();
  return View.visualRect(IndexOf(name)).center();
}
