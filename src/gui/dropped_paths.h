#pragma once
// Paths dropped onto the window, as the file system names them.

#include <QList>
#include <QUrl>
#include <string>
#include <vector>

// The local files and folders among `urls`, in order, as byte strings: the
// percent-encoded path is decoded to its bytes, so a name that is not valid in
// the locale's encoding arrives unchanged. URLs of other hosts or schemes are
// left out.
std::vector<std::string> LocalPathsOf(const QList<QUrl>& urls);
