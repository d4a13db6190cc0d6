#pragma once
// Tests of what permission bits forbid. Root ignores them, so such a test runs
// its code in a child process that, when started by root, becomes "nobody".

#include <functional>
#include <optional>
#include <string>

// Runs `work` in a forked child once `setUp` has prepared that child, and
// returns what `work` returned (or how the child ended, when it did not end
// well); nothing when no child could be had or `setUp` failed.
std::optional<std::string> RunInChild(const std::function<bool()>& setUp, const std::function<std::string()>& work);

// Makes this process "nobody" when it is root: true when permission bits hold.
bool BecomeUnprivileged();

// Runs `work` in a child that permission bits hold, and returns what it
// returned; nothing when no such child can be had (the caller skips then).
// `scratch` is opened to everyone first, so that the child can reach the tree
// the test has built below it.
std::optional<std::string> RunUnprivileged(const std::string& scratch, const std::function<std::string()>& work);

// The skip message of a test that could not run unprivileged.
inline constexpr const char* NoUnprivilegedUser =
    "cannot switch to an unprivileged user (nobody, 65534), so permission bits cannot be tested here";
