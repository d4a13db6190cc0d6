#pragma once
// Writing a block to a file descriptor in full, through short writes and
// interrupted calls.

#include <string_view>

// False, with errno set, when a write failed or wrote nothing: a descriptor
// that takes no bytes would otherwise be written to for ever.
bool WriteAll(int fd, std::string_view bytes);
