#pragma once
// The precheck window: a small borderless modal window over the disabled main
// window, in which the pending paths are loaded. The loading runs once, when
// the window first gets its turn on screen; then the window closes itself. Only
// the program closes it: it has no close box, and Escape does nothing.

#include <QDialog>
#include <exception>
#include <functional>

class QProgressBar;

class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  TForm4(QWidget& mainWindow, std::function<void()> load);

  bool Aborted() const { return FAborted; }
  void SetProgress(int position, int maximum);

  // Shows the window modally and returns when it has closed. An error thrown by
  // the loading closes the window and is thrown again from here, so it is
  // reported with the window gone.
  void ShowModalAndLoad();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormActivate();
  void Button1Click() { FAborted = true; }

  std::function<void()> FLoad;
  QProgressBar* FProgressBar1;
  bool FAborted = false;
  bool FActivated = false;
  bool FLoaded = false;
  std::exception_ptr FFailure;
};
