#pragma once
// The program's application object. Its notify() is the last line of the
// event boundary: no exception passes into Qt.

#include <QApplication>

class TVeltraneApplication final : public QApplication {
  Q_OBJECT

 public:
  TVeltraneApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
