/*
 * Runs the digest subcommand of RunCli in-process and compares its exit code, standard output and
 * standard error with what the test expects. RunCliWith wraps fresh string streams into
 * TCliStreams, so no call sees another's output. Each test gets its own temporary folder from the
 * DigestCommand fixture: SetUp makes it, TearDown deletes it with everything in it, and File
 * writes a file there and returns its path for the arguments.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli.h"

namespace {

namespace fs = std::filesystem;

// Everything one RunCli call leaves behind: its exit code and the full text of each output stream.
struct TRun {
  int Code;
  std::string Out;
  std::string Err;
};

TRun RunCliWith(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  TCliStreams io{in, out, err};
  const int code = RunCli(args, io);
  return {code, out.str(), err.str()};
}

class DigestCommand : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps separate test processes out of each other's folder, and TearDown
    // empties it before the next test reuses the name.
    dir_ = fs::temp_directory_path() / ("veltrane-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    // Binary mode keeps the bytes of content unchanged. The temporary stream closes at the end of
    // the statement, so the file is complete before its path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }

  fs::path dir_;
};

TEST_F(DigestCommand, PrintsUpperCaseDigestTwoSpacesAndThePathPerFile) {
  const std::string abc = File("abc.txt", "abc");
  const std::string empty = File("empty", "");
  const TRun r = RunCliWith({"digest", "-a", "MD5", abc, empty});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out, "900150983CD24FB0D6963F7D28E17F72  " + abc + "\nD41D8CD98F00B204E9800998ECF8427E  " + empty + "\n");
  EXPECT_EQ(r.Err, "");
}

// As coreutils writes it: the line starts with a backslash and the name is escaped.
TEST_F(DigestCommand, ANameThatNeedsEscapingMarksItsLine) {
  // The name holds a newline and a trailing backslash. The expected line writes the newline as \n
  // and the backslash as two backslashes.
  const std::string odd = File("two\nlines\\", "abc");
  const TRun r = RunCliWith({"digest", "-a", "MD5", odd});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out, "\\900150983CD24FB0D6963F7D28E17F72  " + dir_.string() + "/two\\nlines\\\\\n");
}

TEST_F(DigestCommand, DashReadsStandardInput) {
  const std::string abc = File("abc", "abc");
  // Standard input must give the same digest as the same bytes read from a file. The first 32
  // characters are the hex digest, and the next four are the two spaces, the dash and the newline.
  const TRun r = RunCliWith({"digest", "-a", "MD5", "-", abc}, std::string(600000, 'y'));
  EXPECT_EQ(r.Code, 0);
  const TRun file = RunCliWith({"digest", "-a", "MD5", File("y", std::string(600000, 'y'))});
  EXPECT_EQ(r.Out.substr(0, 32), file.Out.substr(0, 32));
  EXPECT_EQ(r.Out.substr(32, 4), "  -\n");
}

TEST_F(DigestCommand, AcceptsCaptionsAndListNamesInAnyCase) {
  const std::string f = File("data", std::string(1000, 'x'));
  const std::pair<const char*, const char*> aliases[] = {
      {"MD5", "md5"},    {"Whirlpool", "WHIRLPOOL"}, {"Keccak256", "keccak256"}, {"RipeMD160", "RIPEMD160"},
      {"SHA-1", "SHA1"}, {"SHA-256", "sha256"},      {"SHA-512", "Sha512"},
  };
  for (const auto& [caption, listName] : aliases) {
    const TRun a = RunCliWith({"digest", "-a", caption, f});
    const TRun b = RunCliWith({"digest", "-a", listName, f});
    EXPECT_EQ(a.Code, 0) << caption;
    EXPECT_EQ(a.Out, b.Out) << caption << " vs " << listName;
  }
}

TEST_F(DigestCommand, UsageErrorsExitTwo) {
  const std::string f = File("data", "x");
  // An unknown algorithm, no file, no -a, an unknown subcommand and no arguments at all are each
  // usage errors.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"digest", "-a", "SHA-3", f}, {"digest", "-a", "MD5"}, {"digest", f}, {"nosuch"}, {}}) {
    const TRun r = RunCliWith(args);
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find("usage"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
}

TEST_F(DigestCommand, AFileThatCannotBeReadIsNamedAndTheOthersAreStillDone) {
  const std::string good = File("good", "abc");
  const std::string missing = (dir_ / "missing").string();
  const std::string folder = dir_.string();  // opens, but read fails with EISDIR
  // The two failing paths come before the good one, so a failure must neither stop the run nor put
  // a line on standard output.
  const TRun r = RunCliWith({"digest", "-a", "MD5", missing, folder, good});
  EXPECT_EQ(r.Code, 1);
  EXPECT_EQ(r.Out, "900150983CD24FB0D6963F7D28E17F72  " + good + "\n");
  EXPECT_NE(r.Err.find(missing), std::string::npos);
  EXPECT_NE(r.Err.find("cannot read " + folder), std::string::npos);
}

TEST(CliHelp, DescribesEverySubcommand) {
  const TRun r = RunCliWith({"--help"});
  EXPECT_EQ(r.Code, 0);
  EXPECT_NE(r.Out.find("digest [--sfv] -a ALGO FILE..."), std::string::npos);
}

}  // namespace
