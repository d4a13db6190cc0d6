// "Save Report...": a save dialog for the checked list's report. The folder it
// was last saved in is kept for the session only, as the window keeps no
// settings on disk.

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <string>

#include "app/list_upkeep/check_report.h"
#include "gui/focus_return.h"
#include "gui/form1.h"

void TForm1::menuSaveReportClick() {
  if (!FState.CanSaveReport()) return;
  TFocusReturn focusBack(*this);
  QFileDialog dialog(this, QStringLiteral("Save Report"));
  dialog.setObjectName(QStringLiteral("SaveReportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString csv = QStringLiteral("CSV report (*.csv)");
  const QString json = QStringLiteral("JSON report (*.json)");
  dialog.setNameFilters({csv, json});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  if (!FReportFolder.isEmpty()) dialog.setDirectory(FReportFolder);
  connect(&dialog, &QFileDialog::filterSelected, &dialog,
          [&](const QString& filter) { dialog.setDefaultSuffix(filter == json ? "json" : "csv"); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString chosen = dialog.selectedFiles().constFirst();
  FReportFolder = QFileInfo(chosen).absolutePath();
  std::string path = QFile::encodeName(chosen).toStdString();
  // A name that ends in neither takes the format of the filter it was typed under.
  bool asJson = ReportFormatOfName(path) == rfJson ||
                (!chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) && dialog.selectedNameFilter() == json);
  FState.SaveReportChosen(path, asJson ? rfJson : rfCsv);
}
