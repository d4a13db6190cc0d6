#pragma once
// .sfv lists (Simple File Verification), as cksfv and the Windows tools write
// them: "name CRC" lines, the CRC-32 in eight hexadecimal digits after the
// name's last space, and ";" comments.

#include <string>
#include <string_view>

#include "hashlist/standard_list.h"

// True for a list named "*.sfv", or whose text opens with ";" comments and
// then a line ending in a space and eight hexadecimal digits.
bool IsSfvText(std::string_view text, std::string_view fileName);

// Reads an .sfv list. Its checksums are CRC-32, so `given` must be that or
// laUnknown. Names are relative to the list's folder, or full names, as the
// first line has them. Throws TStandardListError.
TStandardList ParseSfvList(std::string_view text, TListAlgo given);

// One line: the name, a space, the CRC in capitals.
std::string SfvLine(const std::string& crc, const std::string& name);
