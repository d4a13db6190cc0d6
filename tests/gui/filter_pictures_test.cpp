/*
 * Checks that each filter button's picture is a 64 by 12 strip of four 16-pixel looks, filled with
 * the button's colour on a transparent ground, for every result code in both states. It also
 * checks that a scale of 2 doubles the pixels but not the laid-out size.
 */
#include "gui/filter_pictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include "filelist/result_filter.h"

namespace {

TEST(FilterPicturesTest, FourLooksOfTheButtonsColourOnATransparentGround) {
  for (NodeCheck code : {ncGood, ncBad, ncMiss, ncUnreadable, AllResults}) {
    for (bool active : {true, false}) {
      QImage picture = FilterPicture(code, active).toImage();
      ASSERT_EQ(picture.size(), QSize(64, 12));
      QColor fill = FilterColor(code, active);
      EXPECT_EQ(picture.pixelColor(8, 6), fill) << "up look, code " << int(code);
      // The third look begins at x 32; its test point sits one pixel right of and below the up
      // look's (8, 6).
      EXPECT_EQ(picture.pixelColor(2 * 16 + 9, 7), fill) << "down look sinks one pixel";
      EXPECT_EQ(picture.pixelColor(3, 2), QColor(232, 232, 232)) << "light border";
      EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
      EXPECT_EQ(picture.pixelColor(16 + 15, 11).alpha(), 0);
      EXPECT_NE(picture.pixelColor(16 + 8, 6), fill) << "the disabled look is paler";
    }
  }
  EXPECT_EQ(FilterPicture(ncBad, true, 2).size(), QSize(128, 24)) << "crisp on a doubled screen";
  EXPECT_EQ(FilterPicture(ncBad, true, 2).deviceIndependentSize(), QSizeF(64, 12));
  EXPECT_EQ(FilterColor(ncMiss, true), QColor(255, 0, 255));
  EXPECT_EQ(FilterColor(AllResults, true), QColor(0, 0, 128));
  EXPECT_EQ(FilterColor(ncGood, false), FilterColor(ncBad, false));
}

}  // namespace
