#include "gui/event_boundary.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <new>
#include <string>

#include "filelist/message_box.h"
#include "gui/message_boxes.h"

namespace {

constexpr unsigned ErrorOk = 0x10;  // OK, stop icon

TMessageBox* ErrorBoxes = nullptr;

std::string TextOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    // A list is only ever replaced whole, so running out part-way leaves
    // every list on disk as it was or as it was written.
    return "Not enough memory to finish what was being done; every list on disk is whole.";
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
