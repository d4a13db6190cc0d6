#pragma once
// The program's application object and its one event boundary: an error thrown
// by any handler ends that handler's command, is shown in an error box over the
// main window, and the program goes on. No exception passes into Qt.

#include <QApplication>

class TMessageBox;

class TVeltraneApplication final : public QApplication {
  Q_OBJECT

 public:
  TVeltraneApplication(int& argc, char** argv);

  // Where errors are shown; until it is set they go to a plain box.
  void SetErrorBoxes(TMessageBox* boxes) { FBoxes = boxes; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void ShowError(const std::string& text);

  TMessageBox* FBoxes = nullptr;
};
