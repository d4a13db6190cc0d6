/*
 * Checks IsHashListFile against files written into a temporary folder, one name and content per
 * case. The fixture builds the smallest FOH and HSH lists from the list_fixture helpers. The first
 * test varies the name's extension and case, the content's length, and the identification bytes.
 * The second test varies what kind of file system entry stands at a list name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>

#include "hashlist/list_ident.h"
#include "hashlist/list_recognition.h"
#include "list_fixture.h"
#include "temp_folder.h"

namespace {

class RecognitionTest : public testing::Test {
 protected:
  // Writes the bytes under the temporary folder and returns the full path, so each case can hand
  // its own fresh file straight to IsHashListFile.
  std::string Put(const std::string& name, std::string_view bytes) {
    std::string path = Disk.At(name);
    WriteWholeFile(path, bytes);
    return path;
  }

  TTempFolder Disk;
  // The smallest real lists: one body line each.
  std::string Foh = FohList({}, "000 \\x\r\n");
  std::string Hsh = HshList("MD5", 0, 0, {"$C:\\x"});
};

TEST_F(RecognitionTest, KnowsListsByNameAndIdentification) {
  // These guard the truncation cases below: substr(0, 253) and substr(0, 467) must really cut
  // bytes off for the short cases to mean anything.
  ASSERT_GE(Foh.size(), 254u);
  ASSERT_GE(Hsh.size(), 468u);
  std::string lowerIdent = Foh;
  // Lower-cases the 40 bytes from IdentOffset on; lower.foh still expects true, so the
  // identification is matched regardless of case.
  for (std::size_t i = IdentOffset; i < IdentOffset + 40; ++i) lowerIdent[i] = std::tolower(lowerIdent[i]);
  struct TCase {
    std::string Name;
    std::string Bytes;
    bool IsList;
  };
  // Only .foh and .hsh endings count, in any case, and each list kind must sit under its own
  // extension. barelf.foh swaps bytes 53 and 54 for one newline and must be refused.
  for (const TCase& c : std::vector<TCase>{
           {"photos.foh", Foh, true},
           {"photos.old.foh", Foh, true},
           {"PHOTOS.FOH", Foh, true},
           {".foh", Foh, true},
           {"lower.foh", lowerIdent, true},
           {"legacy.hsh", Hsh, true},
           {"LEGACY.HSH", Hsh, true},
           {"photos.txt", Foh, false},
           {"photos.foh.bak", Foh, false},
           {"photos", Foh, false},
           {"swapped.foh", Hsh, false},
           {"swapped.hsh", Foh + std::string(300, 'x'), false},
           {"short.foh", Foh.substr(0, 253), false},
           {"short.hsh", Hsh.substr(0, 467), false},
           {"barelf.foh", Foh.substr(0, 53) + "\n" + Foh.substr(55), false},
           {"empty.foh", "", false},
       }) {
    EXPECT_EQ(IsHashListFile(Put(c.Name, c.Bytes)), c.IsList) << c.Name;
  }
  // 254 bytes are enough when the identification is in place.
  EXPECT_TRUE(IsHashListFile(Put("least.foh", Foh.substr(0, 254))));
}

// A link to a real list counts as a list. A folder, a missing path, a dangling link, a FIFO, a
// socket and a path under /dev are each refused despite their list extensions.
TEST_F(RecognitionTest, OnlyRegularFilesAreLists) {
  std::string list = Put("real.foh", Foh);
  EXPECT_TRUE(IsHashListFile(Disk.MakeLink("link.foh", list)));
  EXPECT_FALSE(IsHashListFile(Disk.MakeFolder("folder.foh")));
  EXPECT_FALSE(IsHashListFile(Disk.At("missing.foh")));
  EXPECT_FALSE(IsHashListFile(Disk.MakeLink("dangling.foh", Disk.At("nowhere"))));
  // Opening a FIFO for reading would wait for a writer; the test must not.
  EXPECT_FALSE(IsHashListFile(Disk.MakeFifo("pipe.foh")));
  EXPECT_FALSE(IsHashListFile(Disk.MakeSocket("socket.hsh")));
  EXPECT_FALSE(IsHashListFile("/dev/null.foh"));
}

}  // namespace
