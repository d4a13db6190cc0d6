#pragma once
// The text of a notice that names entries left out of a list.

#include <string>
#include <vector>

// `opening`, then the first few `paths`, one a line, and how many more there
// are: a folder full of such names must not make a box taller than the screen.
std::string LeftOutNotice(std::string opening, const std::vector<std::string>& paths);
