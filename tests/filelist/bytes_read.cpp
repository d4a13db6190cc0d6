/*
 * Reads the rchar counter from /proc/self/io, returning -1 and recording a failure when that line
 * is absent.
 */
#include "bytes_read.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

std::int64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string field;
  std::int64_t bytes = -1;
  while (io >> field >> bytes && field != "rchar:") {
  }
  EXPECT_EQ(field, "rchar:") << "no count of bytes read in /proc/self/io";
  return bytes;
}
