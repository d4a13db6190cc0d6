#pragma once
// The folder "photos" as the documentation describes it, digested with MD5:
// 2013 with a.txt ("abc"), raw with empty.dat (no bytes), and notes.txt ("a").

#include <string>

#include "filelist/tree.h"

inline constexpr const char* DigestOfAbc = "900150983CD24FB0D6963F7D28E17F72";
inline constexpr const char* DigestOfNothing = "D41D8CD98F00B204E9800998ECF8427E";
inline constexpr const char* DigestOfA = "0CC175B9C0F1B6A831C399E269772661";

TTreeNode* AddFolderNode(TFileTree& tree, TTreeNode* parent, const std::string& name);
TTreeNode* AddFileNode(TFileTree& tree, TTreeNode* parent, const std::string& name, std::int64_t size,
                       const std::string& digest);

// The root's name is `rootPath`; the counts are set as a finished scan sets them.
TTreeNode* AddPhotosExample(TFileTree& tree, const std::string& rootPath);

// Lines 11 to 16 of the example's list, with their CR LF: 222 bytes.
std::string PhotosExampleBody();
