// The question for a checksum list that does not tell its algorithm: the
// algorithms that fit its digests by their menu captions, the likeliest first
// and chosen, over the precheck window while it shows.

#include <QInputDialog>
#include <QStringList>

#include "gui/focus_return.h"
#include "gui/form1.h"
#include "gui/form4.h"

TAlgChoice TForm1::AskListAlgorithm(const std::string& text, const std::vector<TAlgorithm>& choices) {
  QStringList captions;
  for (TAlgorithm choice : choices) {
    std::string_view caption = AlgMenuCaption(choice);
    captions << QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  }
  QWidget* owner = FForm4 ? static_cast<QWidget*>(FForm4) : this;
  TFocusReturn focusBack(*owner);
  bool ok = false;
  QString chosen = QInputDialog::getItem(owner, "Algorithm", QString::fromStdString(text), captions, 0, false, &ok);
  if (!ok) return std::nullopt;
  qsizetype index = captions.indexOf(chosen);
  if (index < 0) return std::nullopt;
  return choices[static_cast<std::size_t>(index)];
}
