#pragma once
// Saving a finished root's hash list, and telling whether a new list now stands
// in its place.

#include <optional>
#include <string>
#include <string_view>

class TFileTree;
class TTreeNode;
class TMessageBox;
class TDateSource;

// SaveHashList for `root`, whose Name is its full path. Returns the list's path
// when a new list was put there; a list that could not be written has been told
// to the user through `user`.
std::optional<std::string> SaveRootList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                                        TMessageBox& user, const TDateSource& dates);
