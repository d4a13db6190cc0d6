#pragma once
// The list view over a main window driven through a scripted port, at the
// window's size, with helpers to find rows and read pixels.

#include <QImage>
#include <string>

#include "gui/vst.h"
#include "window_fixture.h"

class TListViewTest : public TWindowTest {
 protected:
  TListViewTest();

  // A folder "photos" holding a.txt, b.txt, sub/c.txt and other/d.txt, listed by
  // an MD5 run and checked again after b.txt changed and sub/c.txt went: a good,
  // b bad, c missing, d good.
  void LoadCheckedPhotos();
  // What the view shows now, in viewport coordinates.
  QImage Shot();
  QModelIndex IndexOf(const std::string& name) { return View.IndexOf(Node(name)); }
  bool Hidden(const std::string& name);
  // The middle of the node's row, in viewport coordinates.
  QPoint RowPoint(const std::string& name);

  TVst View{Window, Port, nullptr};
};
