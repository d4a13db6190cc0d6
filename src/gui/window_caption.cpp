#include "gui/window_caption.h"

#include "app/main_window.h"
#include "app/result_counts.h"
#include "filelist/escaped_name.h"
#include "hashlist/list_paths.h"

QString WindowCaption(const TMainWindow& state) {
  QString caption = QStringLiteral("Veltrane");
  if (TAlgChoice chosen = state.DownAlgButton(); chosen && !HasButton(*chosen)) {
    std::string_view name = AlgMenuCaption(*chosen);
    caption += QStringLiteral(" - ") + QString::fromLatin1(name.data(), qsizetype(name.size()));
  }
  if (state.inKind() != vkCheck) return caption;
  // A name is shown as a terminal shows it: no control can reorder or hide it.
  caption += QStringLiteral(" - ") +
             QString::fromStdString(EscapedName(LastPathName(state.CheckedList()), neTerminal));
  if (state.inStatus() != vsEnd) return caption;
  std::string counts = ResultCountsText(CountResults(state.vst()));
  if (!counts.empty()) caption += QStringLiteral(" - ") + QString::fromStdString(counts);
  return caption;
}
