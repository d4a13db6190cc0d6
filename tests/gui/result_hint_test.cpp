// The hint on a row says what the list and the disk say about the entry.

#include "gui/result_hint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <cerrno>
#include <cstring>
#include <functional>

#include "example_tree.h"
#include "list_view_fixture.h"

namespace {

// One case: the row whose hint is read and the pieces that hint must hold.
struct THintCase {
  const char* Title;
  const char* Row;
  // Gives the row the result to explain, where the checked list has none such.
  std::function<void(TFileTree& tree, TTreeNode* node)> Mark;
  std::vector<std::string> Says;  // pieces of the hint, in order; none: the path alone
};

// gtest prints a parameter through PrintTo, so failures show the case's title instead of the
// struct's bytes.
void PrintTo(const THintCase& c, std::ostream* out) { *out << c.Title; }

class ResultHintTest : public TListViewTest, public testing::WithParamInterface<THintCase> {};

// Reads the hint straight from the model's tooltip role, without showing a tooltip.
QString Hint(TVst& view, const QModelIndex& index) { return view.model()->data(index, Qt::ToolTipRole).toString(); }

TEST_P(ResultHintTest, ExplainsTheResult) {
  const THintCase& c = GetParam();
  LoadCheckedPhotos();
  Window.vst().FullExpand();
  // Mark runs after the check, so its result replaces the one the run gave that row.
  if (c.Mark) c.Mark(Window.vst(), Node(c.Row));
  std::string hint = Hint(View, IndexOf(c.Row)).toStdString();
  // Disk.At gives the folder's absolute path; where it stands in the hint is where the search for
  // the pieces starts.
  std::size_t at = hint.find(Disk.At(std::string("photos")));
  EXPECT_NE(at, std::string::npos) << "the entry's path comes first: " << hint;
  if (c.Says.empty()) {
    // With no pieces expected, only the path may be there, so no <br> may follow it.
    EXPECT_EQ(hint.find("<br>"), std::string::npos) << "nothing but the path: " << hint;
  }
  for (const std::string& piece : c.Says) {
    // Each piece is searched from the end of the one before, which holds the pieces to their
    // order; a missing piece leaves at unchanged so the later ones are still checked.
    std::size_t found = hint.find(piece, at);
    EXPECT_NE(found, std::string::npos) << "'" << piece << "' in " << hint;
    if (found != std::string::npos) at = found + piece.size();
  }
  // Column 1 must carry the same hint as column 0.
  EXPECT_EQ(Hint(View, IndexOf(c.Row).siblingAtColumn(1)).toStdString(), hint) << "both cells";
}

void Unreadable(TFileTree& tree, TTreeNode* node, TResultReason reason, int error) {
  // Only the code, reason and error number are set; the hint has to put the number into words
  // itself.
  tree.MarkResult(node, {.Code = ncUnreadable, .Reason = reason, .Details = {.Error = error}});
}

// The expected words come from strerror, so the cases hold whatever wording the C library gives.
std::string Words(int error) { return std::strerror(error); }

INSTANTIATE_TEST_SUITE_P(
    EveryResult, ResultHintTest,
    testing::Values(
        THintCase{"Good", "a.txt", nullptr, {"Good", DigestOfAbc}},
        // "hello" and "jello" differ in their MD5 from the first character on.
        THintCase{"BadDigest",
                  "b.txt",
                  nullptr,
                  {"Bad: the digest differs", "List:", "<u><b><font color=\"#C00000\">5</font></b></u>",
                   Md5Text("hello").substr(1), "Disk:", "<font color=\"#C00000\">" + Md5Text("jello").substr(0, 1),
                   Md5Text("jello").substr(1)}},
        THintCase{"BadSize",
                  "d.txt",
                  [](TFileTree& tree, TTreeNode* node) {
                    // The list holds 3 bytes for d.txt's "dee"; a disk size of 1200 is expected
                    // back with a group separator.
                    tree.MarkResult(node, {.Code = ncBad, .Reason = rrSizeDiffers, .Details = {.DiskSize = 1200}});
                  },
                  {"size differs", "List: 3 bytes", "Disk: 1,200 bytes"}},
        THintCase{"BadModifiedSince",
                  "d.txt",
                  [](TFileTree& tree, TTreeNode* node) {
                    // Same reason as the size case; the change kind alone adds the sentence
                    // checked for.
                    tree.MarkResult(
                        node,
                        {.Code = ncBad, .Reason = rrSizeDiffers, .Details = {.DiskSize = 1, .Change = ckModified}});
                  },
                  {"size differs", "Modified since the list was made."}},
        THintCase{
            "BadWithItsTimeKept",
            "d.txt",
            [](TFileTree& tree, TTreeNode* node) {
              // ckTimeKept means the content differs while the modification time stayed, which the
              // hint warns of.
              tree.MarkResult(
                  node, {.Code = ncBad, .Reason = rrSizeDiffers, .Details = {.DiskSize = 1, .Change = ckTimeKept}});
            },
            {"size differs", "Content changed but its modification time did not: possible corruption or tampering."}},
        THintCase{
            "BadByTheComparedList",
            "a.txt",
            [](TFileTree& tree, TTreeNode* node) {
              // The other list's digest goes in through Computed and is expected under its own
              // heading.
              tree.MarkResult(node,
                              {.Code = ncBad, .Reason = rrOtherListDigest, .Details = {.Computed = Md5Text("jello")}});
            },
            {"the list compared with holds another digest", "List:", "Compared list:", Md5Text("jello").substr(1)}},
        THintCase{"BadByAnotherManifestOfItsBag",
                  "a.txt",
                  [](TFileTree& tree, TTreeNode* node) {
                    // The two digests differ only in their first character, so only that character
                    // is expected in the red font on each line.
                    tree.MarkResult(node, {.Code = ncBad,
                                           .Reason = rrManifestDigest,
                                           .Details = {.Computed = "F" + std::string(39, '0'),
                                                       .Manifest = "manifest-sha1.txt",
                                                       .ManifestDigest = "A" + std::string(39, '0')}});
                  },
                  {"Bad: its digest equals the list's, but manifest-sha1.txt holds another one",
                   "manifest-sha1.txt:", "<font color=\"#C00000\">A</font>", "Disk:",
                   "<font color=\"#C00000\">F</font>"}},
        THintCase{"NotInTheComparedList",
                  "a.txt",
                  [](TFileTree& tree, TTreeNode* node) {
                    // A miss found by comparing with another list, not by looking at the disk.
                    tree.MarkResult(node, {.Code = ncMiss, .Reason = rrNotInOtherList});
                  },
                  {"Missing: the list compared with does not hold the file."}},
        THintCase{"MissingFile", "c.txt", nullptr, {"Missing: no file is there"}},
        THintCase{"MissingFold",
                  "c.txt",
                  [](TFileTree& tree, TTreeNode* node) { tree.MarkResult(node->Parent(), {.Code = ncMiss}); },
                  {"Missing: the fold that held it is not there", "photos/sub"}},
        THintCase{
            "FoldInPlaceOfAFile",
            "c.txt",
            [](TFileTree& tree, TTreeNode* node) { tree.MarkResult(node, {.Code = ncMiss, .Reason = rrOtherKind}); },
            {"a fold stands where the file was"}},
        THintCase{"PermissionDenied",
                  "d.txt",
                  [](TFileTree& tree, TTreeNode* node) { Unreadable(tree, node, rrCannotOpen, EACCES); },
                  {"cannot be opened: " + Words(EACCES)}},
        THintCase{"IoError",
                  "d.txt",
                  [](TFileTree& tree, TTreeNode* node) { Unreadable(tree, node, rrReadFailed, EIO); },
                  {"reading the file failed: " + Words(EIO)}},
        THintCase{"ChangedWhileRead",
                  "d.txt",
                  [](TFileTree& tree, TTreeNode* node) { Unreadable(tree, node, rrChanged, 0); },
                  {"changed while it was read"}},
        THintCase{"NotARegularFile",
                  "d.txt",
                  [](TFileTree& tree, TTreeNode* node) { Unreadable(tree, node, rrNotRegular, 0); },
                  {"not a regular file"}},
        THintCase{"PresentFold", "sub", nullptr, {}},
        THintCase{
            "Waiting", "d.txt", [](TFileTree& tree, TTreeNode* node) { tree.MarkResult(node, {.Code = ncWait}); }, {}}),
    [](const testing::TestParamInfo<THintCase>& info) { return std::string(info.param.Title); });

// The hint reaches the user the way Qt shows hints: a help event over the row.
TEST_F(TListViewTest, HoveringABadFileShowsItsHint) {
  LoadCheckedPhotos();
  Window.vst().FullExpand();
  QPoint over = RowPoint("b.txt");
  // QHelpEvent takes the point in viewport coordinates and again in global ones; RowPoint gives
  // the middle of b.txt's row.
  QHelpEvent help(QEvent::ToolTip, over, View.viewport()->mapToGlobal(over));
  // Sent straight to the viewport as Qt would on hover, so the tooltip shown must be the model's
  // hint.
  QCoreApplication::sendEvent(View.viewport(), &help);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), View.model()->data(IndexOf("b.txt"), Qt::ToolTipRole).toString());
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Bad: the digest differs")));
  // Hidden again so the tooltip does not carry over into the next test.
  QToolTip::hideText();
}

// A name that is no UTF-8, or that a bidirectional control would show as
// another ("exe.txt" as "txt.exe"), is shown escaped.
TEST_F(TListViewTest, AHintShowsANameThatCouldMisleadEscaped) {
  std::string folder = Disk.MakeFolder("odd");
  // The second name is split into two literals because a hex escape would otherwise take the
  // following 'e' as one of its digits.
  for (const char* name : {"caf\xE9",
                           "\xE2\x80\xAE"
                           "exe.txt"})
    WriteWholeFile(folder + "/" + name, "a");
  Drop({folder});
  Window.vst().FullExpand();
  // Each name is paired with the text expected in the hint: its bytes written as \x escapes,
  // followed by the hint's <br>.
  for (auto [name, shown] : {std::pair{"caf\xE9", "odd/caf\\xE9<br>"}, std::pair{"\xE2\x80\xAE"
                                                                                 "exe.txt",
                                                                                 "odd/\\xE2\\x80\\xAE"
                                                                                 "exe.txt<br>"}}) {
    // Marking the node missing gives its hint a line after the path, so the expected text can end
    // with <br>.
    Window.vst().MarkResult(Node(name), {.Code = ncMiss});
    std::string hint = Hint(View, IndexOf(name)).toStdString();
    EXPECT_NE(hint.find(shown), std::string::npos) << hint;
  }
}

}  // namespace
