/*
 * Keeps file URLs whose host is empty or localhost, decodes the percent escapes to raw bytes, and
 * skips empty paths.
 */
#include "gui/dropped_paths.h"

std::vector<std::string> LocalPathsOf(const QList<QUrl>& urls) {
  std::vector<std::string> paths;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost"))) continue;
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!path.isEmpty()) paths.push_back(path.toStdString());
  }
  return paths;
}
