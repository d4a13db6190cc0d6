/*
 * Checks the text and image index the view gets for a node record, by layout, file flag, depth and
 * column. A table of cases runs through both functions with the folder shown closed, and a
 * separate test covers the image of an expanded folder.
 */
#include "gui/node_text.h"

#include <gtest/gtest.h>

namespace {

struct TTextCase {
  TFileNode Record;
  int Column;
  std::string Text;
  int Image;  // expanded folders are asked for separately
};

// Fills only the fields the cases vary, leaving the rest of the record at its defaults.
TFileNode Record(NodeLayout layout, std::uint8_t isFile, std::uint8_t depth, std::string name) {
  TFileNode record;
  record.Layout = layout;
  record.IsFile = isFile;
  record.Depth = depth;
  record.Name = std::move(name);
  return record;
}

TEST(NodeTextTest, EachKindOfNodeShowsItsTextAndImage) {
  const TTextCase cases[] = {
      {Record(nlTree, 0, 0, "/home/ann/Work"), 0, "Work", niFolderClosed},
      {Record(nlTree, 0, 0, "/"), 0, "/", niFolderClosed},
      {Record(nlTree, 1, 0, "/home/ann/notes.txt"), 0, "notes.txt", niFile},
      {Record(nlTree, 1, 2, "x.bin"), 0, "x.bin", niFile},
      {Record(nlTree, 0, 1, "sub"), 0, "sub", niFolderClosed},
      {Record(nlFlat, 0, 0, "/srv/data/set"), 0, "/srv/data/set", niNone},
      {Record(nlFlat, 1, 0, "a.txt"), 0, "a.txt", niNone},
      {Record(nlTree, 1, 0, "/home/ann/notes.txt"), 1, "", niNone},
      {Record(nlTree, 0, 0, "/home/ann/Work"), 1, "", niNone},
  };
  for (const TTextCase& c : cases) {
    // Names each failure by record name and column, since all the table's cases run inside one
    // test.
    SCOPED_TRACE(c.Record.Name + " column " + std::to_string(c.Column));
    EXPECT_EQ(vstGetText(c.Record, c.Column), c.Text);
    EXPECT_EQ(vstGetImageIndex(c.Record, false, c.Column), c.Image);
  }
}

TEST(NodeTextTest, AnExpandedFolderShowsTheOpenFolder) {
  EXPECT_EQ(vstGetImageIndex(Record(nlTree, 0, 1, "sub"), true, 0), niFolderOpen);
  EXPECT_EQ(vstGetImageIndex(Record(nlTree, 1, 1, "a"), true, 0), niFile);
  EXPECT_EQ(vstGetImageIndex(Record(nlFlat, 0, 0, "/srv"), true, 0), niNone);
}

}  // namespace
