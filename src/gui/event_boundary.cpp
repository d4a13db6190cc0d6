#include "gui/event_boundary.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <string>

#include "filelist/message_box.h"
#include "gui/message_boxes.h"

namespace {

constexpr unsigned ErrorOk = 0x10;  // OK, stop icon

TMessageBox* ErrorBoxes = nullptr;

std::string TextOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace

void SetErrorBoxes(TMessageBox* boxes) { ErrorBoxes = boxes; }

void ShowError(std::exception_ptr error) {
  std::string text = TextOf(error);
  // The program's title, as the platform's own error report has it.
  std::string caption = QCoreApplication::applicationName().toStdString();
  try {
    if (ErrorBoxes) {
      ErrorBoxes->ShowMessageBox(text, caption, ErrorOk);
    } else {
      QMessageBox::critical(nullptr, ShownText(caption), ShownText(text));
    }
  } catch (...) {
    // A failure while telling of a failure has nowhere left to go.
  }
}

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowError(std::current_exception());
  }
}
