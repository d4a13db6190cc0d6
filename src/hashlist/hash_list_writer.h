#pragma once
// Saving the ".foh" list of one finished root.

#include <optional>
#include <string>
#include <string_view>

class TFileTree;
class TTreeNode;
class TMessageBox;
class TDateSource;

// Writes the list of `root`, a top-level node whose full path is `rootPath`,
// keeping the previous list as the backup, and returns the list's path.
// Problems are told to the user: entries left out for their names, a name
// taken by something that is no list of ours, and a list that could not be
// saved; the last two return nothing.
std::optional<std::string> SaveHashList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                                        const std::string& rootPath, TMessageBox& user, const TDateSource& dates);

// The same save of `root` to the list at `listPath`, which need not be the name
// a run would give it: an update writes the very list it was given.
std::optional<std::string> SaveHashListAt(const std::string& listPath, const TFileTree& tree, const TTreeNode* root,
                                          std::string_view algorithmName, const std::string& rootPath,
                                          TMessageBox& user, const TDateSource& dates);
