#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "digest/backend.h"

namespace {

std::vector<std::string> VersionLines() {
  std::istringstream in;
  std::ostringstream out, err;
  TCliStreams io{in, out, err};
  const std::vector<std::string> args{"--version"};
  EXPECT_EQ(RunCli(args, io), ExitOk);
  EXPECT_EQ(err.str(), "");
  std::vector<std::string> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The version, then every digest with the form the dispatcher has chosen at
// this moment, so a changed choice shows in the listing.
TEST(Version, ListsTheFormInUseOfEveryDigest) {
  for (const TCpuFeatures& offered : {TCpuFeatures{}, OfferedCpuFeatures()}) {
    SelectDigestForms(offered, fcFirstRuns);
    const std::vector<std::string> lines = VersionLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("veltrane-cli ", 0), 0u) << lines[0];
    std::vector<std::string> expected{lines[0]};
    for (const TDigestFormInUse& use : DigestFormsInUse())
      expected.push_back(std::string(use.Digest) + ": " + std::string(use.Form));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines.size(), 10u);  // the version and the nine digests
  }
  SelectDigestForms(OfferedCpuFeatures(), fcFastest);
}

}  // namespace
