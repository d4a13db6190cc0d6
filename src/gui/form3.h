#pragma once
// The About window: the program's picture, the programmer with a mail link, and
// the two web addresses the program credits. Modal over the main window; it
// changes nothing else.

#include <QDialog>

class TForm3 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget& mainWindow);

 public slots:
  // However it is closed, the window ends with OK.
  void reject() override { accept(); }

 protected:
  void showEvent(QShowEvent* event) override;
};

// Shows the About window modally over `mainWindow` and destroys it when it has
// closed. Only one exists at a time.
void ShowAboutWindow(QWidget& mainWindow);
