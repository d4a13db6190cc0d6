// Stop and Run again inside a large file: the file is read on from the chunk
// where the Stop left it, with one reader or several, as long as it is the
// same file as then; the digest is the whole file's all the same.

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/run/file_digest.h"
#include "bytes_read.h"
#include "digest/digest_stream.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"
#include "window_fixture.h"

namespace {

constexpr std::size_t SmallChunk = 4096;
// Ten reads: enough for the rest after a Stop to be read on a thread of its own too.
constexpr std::size_t FileSize = 9 * SmallChunk + 5;

std::string WholeDigest(TDigestAlgo algo, std::string_view bytes) {
  TDigestStream stream(algo);
  stream.Update(bytes.data(), bytes.size());
  return stream.Finish();
}

// A file read in SmallChunk chunks: what the reading fed after each chunk, and how it ended.
struct TReading {
  std::vector<std::int64_t> Fed;
  TFileDigest Digest;
};

// Reads `path` from `from` (nullptr: from its start) until `chunks` chunks are
// fed, then stops; with `chunks` -1, to the end. `meanwhile` is told each chunk.
TReading Read(const std::string& path, TDigestAlgo algo, const TPartialDigest* from, int chunks = -1,
              const std::function<void(std::size_t fed)>& meanwhile = {}) {
  TReading reading;
  TReadableFile file;
  EXPECT_EQ(OpenAsTested(path, file), ncNone);
  TReadBuffer buffer(SmallChunk);
  TReadSteps steps{[&] { return chunks < 0 || reading.Fed.size() < static_cast<std::size_t>(chunks); },
                   [&](std::int64_t fed) {
                     reading.Fed.push_back(fed);
                     if (meanwhile) meanwhile(reading.Fed.size());
                   }};
  reading.Digest = ReadFileDigest(file, algo, buffer, steps, from);
  return reading;
}

// What a reading from chunk `first` on feeds, chunk after chunk.
std::vector<std::int64_t> FedFrom(std::size_t first) {
  std::vector<std::int64_t> fed;
  for (std::size_t end = (first + 1) * SmallChunk; end < FileSize + SmallChunk; end += SmallChunk) {
    fed.push_back(static_cast<std::int64_t>(std::min(end, FileSize)));
  }
  return fed;
}

std::string NameOf(const testing::TestParamInfo<TAlgorithm>& info) {
  std::string name;
  for (char c : AlgMenuCaption(info.param)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

class ResumedRead : public testing::TestWithParam<TAlgorithm> {
 protected:
  TTempFolder Disk;
};

// Stopped after the first chunk, in the middle, and after the last one with
// only the digest's end to come.
TEST_P(ResumedRead, ReadsOnlyTheRestAndGivesTheWholeFilesDigest) {
  const TDigestAlgo algo = DigestAlgoOf(GetParam());
  const std::string bytes = Pattern(FileSize);
  const std::string path = Disk.MakeFile("file");
  WriteWholeFile(path, bytes);
  for (int chunks : {1, 4, 10}) {
    TReading stopped = Read(path, algo, nullptr, chunks);
    EXPECT_EQ(stopped.Digest.End, reStopped) << chunks;
    ASSERT_TRUE(stopped.Digest.Partial) << chunks;
    EXPECT_EQ(stopped.Digest.Partial->Reads, chunks);

    TReading resumed = Read(path, algo, &*stopped.Digest.Partial);
    EXPECT_EQ(resumed.Fed, FedFrom(chunks)) << "only the chunks after the Stop are read, " << chunks;
    EXPECT_EQ(resumed.Digest.End, reDigested) << chunks;
    EXPECT_EQ(resumed.Digest.Text, WholeDigest(algo, bytes)) << chunks;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAlgorithm, ResumedRead,
                         testing::Values(abMD5, abWhirlpool, abKeccak, abRIPEMD, abSHA1, abSHA256, abSHA512,
                                         abBLAKE3, abXXH3_128),
                         NameOf);

struct TChangeCase {
  const char* Title;
  // Changes the file, or the state kept of it as a change the test cannot make
  // in time would leave it, between the Stop and the resume.
  std::function<void(const std::string& path, TPartialDigest& kept)> Change;
};

std::ostream& operator<<(std::ostream& out, const TChangeCase& c) { return out << c.Title; }

class ChangedBeforeTheResume : public testing::TestWithParam<TChangeCase> {
 protected:
  TTempFolder Disk;
};

TEST_P(ChangedBeforeTheResume, IsReadAgainFromItsStart) {
  const std::string path = Disk.MakeFile("file");
  WriteWholeFile(path, Pattern(FileSize));
  TReading stopped = Read(path, daMD5, nullptr, 4);
  ASSERT_TRUE(stopped.Digest.Partial);
  GetParam().Change(path, *stopped.Digest.Partial);

  TReading resumed = Read(path, daMD5, &*stopped.Digest.Partial);
  ASSERT_FALSE(resumed.Fed.empty());
  EXPECT_EQ(resumed.Fed.front(), static_cast<std::int64_t>(SmallChunk));
  EXPECT_EQ(resumed.Digest.Text, Md5Text(ReadWholeFile(path)));
}

void Append(const std::string& path, TPartialDigest&) { WriteWholeFile(path, ReadWholeFile(path) + "more"); }

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBeforeTheResume,
    testing::Values(
        TChangeCase{"Grown", Append},
        TChangeCase{"Shortened", [](const std::string& path,
                                    TPartialDigest&) { ASSERT_EQ(::truncate(path.c_str(), 5 * SmallChunk), 0); }},
        // The same bytes, in a file of its own put in the old one's place.
        TChangeCase{"Replaced",
                    [](const std::string& path, TPartialDigest&) {
                      WriteWholeFile(path + ".new", ReadWholeFile(path));
                      ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
                    }},
        // A write in place that keeps the size, with its
        // modification time set back: only the change time tells,
        // and a test cannot wait for the clock to move it.
        TChangeCase{"ChangeTime", [](const std::string&, TPartialDigest& kept) { ++kept.Stamp.Changed.tv_nsec; }},
        TChangeCase{"ModificationTime", [](const std::string&, TPartialDigest& kept) { --kept.Stamp.Modified.tv_sec; }},
        TChangeCase{"AnotherAlgorithm", [](const std::string&, TPartialDigest& kept) { kept.Algo = daSHA1; }},
        TChangeCase{"AnotherChunkSize", [](const std::string&, TPartialDigest& kept) { kept.ChunkSize *= 2; }}),
    [](const testing::TestParamInfo<TChangeCase>& info) { return std::string(info.param.Title); });

// Bytes read from a file that changed before the Stop match no state of it.
TEST(StoppedRead, OfAFileChangedWhileItWasReadKeepsNothing) {
  TTempFolder disk;
  const std::string path = disk.MakeFile("file");
  WriteWholeFile(path, Pattern(FileSize));
  TPartialDigest* none = nullptr;
  TReading stopped = Read(path, daMD5, none, 3, [&](std::size_t fed) {
    if (fed == 1) WriteWholeFile(path, Pattern(FileSize) + "more");
  });
  EXPECT_EQ(stopped.Digest.End, reStopped);
  EXPECT_FALSE(stopped.Digest.Partial);
}

// --- The run in the window, with one reader and with several.


constexpr std::int64_t Chunk = TMainWindow::ChunkSize;

struct TReaders {
  const char* Title;
  TRunReading Reading;
};

std::ostream& operator<<(std::ostream& out, const TReaders& r) { return out << r.Title; }

// A folder with a big file and a small one after it, dropped onto the window.
class BigFileRun : public TWindowTest {
 protected:
  BigFileRun() {
    std::string root = Disk.MakeFolder("data");
    WriteWholeFile(Disk.MakeFile("data/after.txt"), "abc");
    WriteWholeFile(Disk.MakeFile("data/big.bin"), Big);
    Drop({root});
  }

  // Runs until the window has shown part of the big file read, then stops;
  // gives the bytes shown then.
  std::int64_t RunAndStopInsideTheBigFile() {
    std::int64_t shown = -1;
    Port.OnPump = [&] {
      const std::int64_t progress = Window.vst().ProgressOf(Node("big.bin"));
      if (shown < 0 && progress > 0 && Window.inStatus() == vsCalc) {
        shown = progress;
        Window.btnStopClick();
      }
    };
    Window.btnRunClick();
    Port.OnPump = nullptr;
    EXPECT_EQ(Window.inStatus(), vsStop);
    EXPECT_EQ(Window.CurrentNode(), Node("big.bin"));
    return shown;
  }

  // The bytes read of the big file by every repaint of its row since the log was cleared.
  std::vector<std::int64_t> BigFileProgress() const {
    std::vector<std::int64_t> progress;
    for (const std::string& entry : Port.Log) {
      if (!entry.starts_with("repaint big.bin ")) continue;
      if (std::int64_t bytes = std::stoll(entry.substr(entry.rfind(' ') + 1)); bytes > 0) progress.push_back(bytes);
    }
    return progress;
  }

  // Long enough that several readers are still inside it when the window
  // first shows how far they got.
  const std::string Big = Pattern(48 * Chunk + 3);
};

class ResumedRun : public BigFileRun, public testing::WithParamInterface<TReaders> {
 protected:
  ResumedRun() { Window.SetRunReading(GetParam().Reading); }
};

// Readers show how far they got only now and then, so the bytes the process
// reads tell what they read.
TEST_P(ResumedRun, ReadsTheBigFileOnFromWhereTheStopLeftIt) {
  Choose(abWhirlpool);
  const std::int64_t shown = RunAndStopInsideTheBigFile();
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, static_cast<std::int64_t>(Big.size()));

  Port.Log.clear();
  const std::int64_t readBefore = BytesReadSoFar();
  Window.btnRunClick();
  const std::int64_t read = BytesReadSoFar() - readBefore;
  EXPECT_EQ(Window.inStatus(), vsEnd);
  // The rest of the big file, the small one, and this look at the count.
  EXPECT_LE(read, static_cast<std::int64_t>(Big.size()) - shown + 4096) << "read again what was read before the Stop";
  std::vector<std::int64_t> progress = BigFileProgress();
  ASSERT_FALSE(progress.empty());
  EXPECT_GT(progress.front(), shown);
  EXPECT_EQ(Node("big.bin")->Data.Digest, WholeDigest(daWhirlpool, Big));
}

TEST_P(ResumedRun, ReadsAFileThatChangedSinceTheStopAgainFromItsStart) {
  Choose(abMD5);
  RunAndStopInsideTheBigFile();
  const std::string grown = Big + "more";
  WriteWholeFile(Disk.At("data/big.bin"), grown);

  const std::int64_t readBefore = BytesReadSoFar();
  Window.btnRunClick();
  const std::int64_t read = BytesReadSoFar() - readBefore;
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_GE(read, static_cast<std::int64_t>(grown.size())) << "the whole file is read again";
  EXPECT_EQ(Node("big.bin")->Data.Digest, Md5Text(grown));
}

TEST_F(BigFileRun, AnotherAlgorithmDropsWhatTheStopKept) {
  Choose(abMD5);
  RunAndStopInsideTheBigFile();
  Port.Answers.push_back(IDYES);  // to clearing the results
  Choose(abSHA1);
  Choose(abMD5);
  ASSERT_EQ(Window.inStatus(), vsWait);

  Port.Log.clear();
  Window.btnRunClick();
  EXPECT_EQ(Window.inStatus(), vsEnd);
  std::vector<std::int64_t> progress = BigFileProgress();
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), Chunk) << "read from its start";
  EXPECT_EQ(Node("big.bin")->Data.Digest, Md5Text(Big));
}

INSTANTIATE_TEST_SUITE_P(Readers, ResumedRun,
                         testing::Values(TReaders{"One", {1, false}}, TReaders{"Three", {3, true}}),
                         [](const testing::TestParamInfo<TReaders>& info) { return std::string(info.param.Title); });

}  // namespace
