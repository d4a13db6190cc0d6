// "Compare With List...": an open dialog for the list to compare the loaded
// list with, starting in the loaded list's folder, where its copies from
// other machines usually lie beside it.

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "gui/focus_return.h"
#include "gui/form1.h"
#include "hashlist/list_paths.h"

void TForm1::menuCompareWithListClick() {
  if (!FState.CanCompareWithList()) return;
  TFocusReturn focusBack(*this);
  QFileDialog dialog(this, QStringLiteral("Compare With List"));
  dialog.setObjectName(QStringLiteral("CompareDialog"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Checksum lists go by any name, so every file is offered.
  dialog.setNameFilters({QStringLiteral("All Files (*)"), QStringLiteral("Hash lists (*.foh *.hsh)")});
  dialog.setDirectory(QFile::decodeName(ListFolderOf(FState.CheckedList()).c_str()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  FState.CompareWithListChosen(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
}
