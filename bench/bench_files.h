#pragma once
// The files the benchmarks read: bytes that no digest can take a short cut
// through, in trees of numbered folders.

#include <cstddef>
#include <cstdint>
#include <string>

// `size` bytes of a xorshift sequence started from `seed` (not 0).
void WritePseudoRandomFile(const std::string& path, std::size_t size, std::uint64_t seed);

// `files` files of `fileBytes` each, `filesPerFolder` to a folder: root/d0/f0,
// root/d0/f1, ..., root/d1/f0, ...; every file's bytes its own.
void MakeFileTree(const std::string& root, int files, int filesPerFolder, std::size_t fileBytes);
