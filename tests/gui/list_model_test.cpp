/*
 * Tests TListModel, the Qt item model over a TFileTree. The tests check that the model follows
 * tree inserts, deletes, clearing, sorting, painting pauses and filters, and the flags, headers
 * and name text it gives out. After each change, every shown node is walked and checked against
 * its index, parent and row count. A QAbstractItemModelTester watches the model throughout and
 * reports through Qt warnings. A message handler collects those warnings, and the fixture fails
 * the test if any were seen.
 */
#include "gui/list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QStringList>

#include "filelist/natural_order.h"
#include "filelist/result_filter.h"
#include "filelist/tree.h"
#include "tree_outline.h"

namespace {

// The model tester reports through warnings; every one is a failure here.
class TTesterFailures final {
 public:
  // Keeps the handler that was installed before, so the destructor can put it back.
  TTesterFailures() { FPrevious = qInstallMessageHandler(&TTesterFailures::Record); }
  ~TTesterFailures() { qInstallMessageHandler(FPrevious); }
  // The handler is a plain function with no instance, so the messages it records go into one
  // function-local list shared by every test.
  static QStringList& Seen() {
    static QStringList seen;
    return seen;
  }

 private:
  // Debug messages are ignored; warnings and worse count as failures.
  static void Record(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg) Seen().append(text);
  }
  QtMessageHandler FPrevious;
};

class ListModelTest : public ::testing::Test {
 protected:
  // The list outlives each test, so it is emptied when each test starts.
  ListModelTest() { TTesterFailures::Seen().clear(); }
  ~ListModelTest() override {
    EXPECT_TRUE(TTesterFailures::Seen().isEmpty()) << TTesterFailures::Seen().join("\n").toStdString();
  }

  // Every shown node's index leads back to the node through index() and
  // parent(), and its rows are its shown children.
  void ExpectIndexesMatchTree() {
    for (const TTreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node)) {
      QModelIndex index = Model.IndexOf(node);
      // Nodes a filter hides have no index and are skipped.
      if (!index.isValid()) continue;
      ASSERT_EQ(Model.NodeOf(index), node);
      // The column-1 index of the same row carries the same node as its internal pointer.
      EXPECT_EQ(Model.index(index.row(), 1, index.parent()).internalPointer(), node);
      int shown = 0;
      for (const TTreeNode* child = Tree.GetFirstChild(node); child; child = Tree.GetNextSibling(child)) {
        // Only visible children are model rows; the bool adds 0 or 1.
        shown += child->IsVisible();
      }
      EXPECT_EQ(Model.rowCount(index), shown);
      // A root's parent index is invalid, and NodeOf maps that to nullptr.
      EXPECT_EQ(Model.NodeOf(Model.parent(index)), Tree.IsRoot(node) ? nullptr : node->Parent());
    }
  }

  // Declared before Tester, so the handler is in place before the tester starts and is removed
  // only after the tester is destroyed.
  TTesterFailures Failures;
  TFileTree Tree;
  TListModel Model{Tree, nullptr};
  // Warning mode makes the tester report through the handler instead of aborting.
  QAbstractItemModelTester Tester{&Model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(ListModelTest, FollowsInsertsInTheMiddleDeletesAndClearing) {
  TTreeNode* b = AddNode(Tree, nullptr, "/b", 0);
  TTreeNode* a = AddNode(Tree, nullptr, "/a", 0);
  AddNode(Tree, b, "x", 1);
  TTreeNode* z = AddNode(Tree, b, "z", 1);
  // y goes in right after x, so z moves from row 1 to row 2, and deleting y moves z's persistent
  // index back to row 1.
  TTreeNode* y = Tree.InsertNode(Tree.GetFirstChild(b), amInsertAfter);
  y->Data.Name = "y";
  y->Data.IsFile = 1;
  AddNode(Tree, a, "inner", 0);
  EXPECT_EQ(Model.rowCount(), 2);
  EXPECT_EQ(Model.IndexOf(z).row(), 2);
  ExpectIndexesMatchTree();

  QPersistentModelIndex kept = Model.IndexOf(z);
  Tree.DeleteNode(y);
  EXPECT_EQ(kept.row(), 1);
  Tree.DeleteNode(a);
  EXPECT_EQ(Model.rowCount(), 1);
  ExpectIndexesMatchTree();

  Tree.Clear();
  EXPECT_EQ(Model.rowCount(), 0);
  // Clearing the tree invalidates persistent indexes.
  EXPECT_FALSE(kept.isValid());
}

// Sorting puts folders first and compares numbers by value, so file10 moves from row 0 to row 2;
// persistent indexes follow their nodes and keep their column.
TEST_F(ListModelTest, SortingMovesPersistentIndexesWithTheirNodes) {
  TTreeNode* root = AddNode(Tree, nullptr, "/r", 0);
  TTreeNode* file10 = AddNode(Tree, root, "file10", 1);
  AddNode(Tree, root, "file2", 1);
  TTreeNode* sub = AddNode(Tree, root, "sub", 0);
  AddNode(Tree, sub, "b", 1);
  AddNode(Tree, sub, "a", 1);
  QPersistentModelIndex tenth = Model.IndexOf(file10);
  QPersistentModelIndex folder = Model.IndexOf(sub, 1);

  SortTree(Tree);

  EXPECT_EQ(Outline(Tree), "/r(sub(a b) file2 file10)");
  EXPECT_EQ(tenth.row(), 2);
  EXPECT_EQ(folder.row(), 0);
  EXPECT_EQ(folder.column(), 1);
  EXPECT_EQ(Model.NodeOf(tenth), file10);
  ExpectIndexesMatchTree();
}

// Inside a pause, 50 inserts, a delete and a sort reach the view as a single modelReset with no
// rowsInserted.
TEST_F(ListModelTest, ChangesWhilePaintingIsSuspendedArriveAsOneReset) {
  AddNode(Tree, nullptr, "/old", 0);
  int resets = 0;
  int inserts = 0;
  QObject::connect(&Model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&Model, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
  {
    TPaintingPause pause(Tree);
    TTreeNode* root = AddNode(Tree, nullptr, "/new", 0);
    for (int i = 0; i < 50; ++i) AddNode(Tree, root, "f" + std::to_string(i), 1);
    Tree.DeleteNode(Tree.GetFirst());
    SortTree(Tree);
  }
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(inserts, 0);
  EXPECT_EQ(Model.rowCount(), 1);
  ExpectIndexesMatchTree();

  // A pause that only reads changes nothing of the model.
  { TPaintingPause pause(Tree); }
  EXPECT_EQ(resets, 1);
}

// With ncBad, /b holds only a good file and leaves the model, and s is hidden with its good child.
// A bad file added while the filter is on appears at once. After AllResults, a shows a1, s and a3.
TEST_F(ListModelTest, NodesAFilterHidesLeaveTheModelAndChangesMeanwhileKeepItConsistent) {
  TTreeNode* a = AddNode(Tree, nullptr, "/a", 0);
  AddNode(Tree, a, "a1", 1, ncGood);
  TTreeNode* a2 = AddNode(Tree, a, "a2", 1, ncBad);
  TTreeNode* s = AddNode(Tree, a, "s", 0);
  TTreeNode* s1 = AddNode(Tree, s, "s1", 1, ncGood);
  TTreeNode* b = AddNode(Tree, nullptr, "/b", 0);
  AddNode(Tree, b, "b1", 1, ncGood);

  ApplyFilter(Tree, ncBad);
  EXPECT_EQ(Model.rowCount(), 1);
  EXPECT_EQ(Model.rowCount(Model.IndexOf(a)), 1);
  EXPECT_EQ(Model.IndexOf(a2).row(), 0);
  EXPECT_FALSE(Model.IndexOf(s1).isValid());
  ExpectIndexesMatchTree();

  AddNode(Tree, a, "a3", 1, ncBad);
  EXPECT_EQ(Model.rowCount(Model.IndexOf(a)), 2);
  Tree.DeleteNode(a2);
  EXPECT_EQ(Model.rowCount(Model.IndexOf(a)), 1);
  ExpectIndexesMatchTree();

  ApplyFilter(Tree, AllResults);
  EXPECT_EQ(Model.rowCount(), 2);
  EXPECT_EQ(Model.rowCount(Model.IndexOf(a)), 3);
  EXPECT_EQ(Model.IndexOf(s1).row(), 0);
  ExpectIndexesMatchTree();
}

TEST_F(ListModelTest, FilesNeverHaveChildrenAndTheHeaderNamesTheColumns) {
  TTreeNode* root = AddNode(Tree, nullptr, "/r", 0);
  TTreeNode* file = AddNode(Tree, root, "f", 1);
  EXPECT_TRUE(Model.flags(Model.IndexOf(file)) & Qt::ItemNeverHasChildren);
  EXPECT_FALSE(Model.flags(Model.IndexOf(root)) & Qt::ItemNeverHasChildren);
  EXPECT_EQ(Model.headerData(0, Qt::Horizontal).toString(), "Path & File");
  EXPECT_EQ(Model.headerData(1, Qt::Horizontal).toString(), "Check");
  EXPECT_EQ(Model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

TEST_F(ListModelTest, NamesAreShownAsTheFileSystemDecodesThem) {
  AddNode(Tree, nullptr, "/data/caf\xc3\xa9", 0);
  EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), QString::fromUtf8("caf\xc3\xa9"));
  // Column 1 has no display value for this node.
  EXPECT_FALSE(Model.data(Model.index(0, 1)).isValid());
}

// A right-to-left override would show "invoice<RLO>txt.exe" as "invoiceexe.txt".
TEST_F(ListModelTest, NamesThatWouldReorderThemselvesShowTheirEscapes) {
  AddNode(Tree, nullptr, "/data/invoice\xe2\x80\xaetxt.exe", 0);
  AddNode(Tree, nullptr, "/data/\xd8\x9cmark \xe2\x81\xa6isolate", 0);
  AddNode(Tree, nullptr, "/data/\xe2\x80\x94" "dash", 0);
  // The bidirectional controls in the first two names are shown as the hex escapes of their UTF-8
  // bytes, while the third name is shown decoded.
  EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), "invoice\\xE2\\x80\\xAEtxt.exe");
  EXPECT_EQ(Model.data(Model.index(1, 0)).toString(), "\\xD8\\x9Cmark \\xE2\\x81\\xA6isolate");
  EXPECT_EQ(Model.data(Model.index(2, 0)).toString(), QString::fromUtf8("\xe2\x80\x94" "dash"));
}

}  // namespace
