#include "gui/window_caption.h"

#include "app/main_window.h"
#include "app/result_counts.h"
#include "filelist/escaped_name.h"
#include "hashlist/list_paths.h"

namespace {

// Beside the list's name, who vouches for it, or that nobody can.
QString SignatureCaption(const TListSignature& signature) {
  if (signature.State == ssUnsigned) return {};
  if (signature.State != ssGood) return QStringLiteral(", signature not trusted");
  return QStringLiteral(", signed by ") + QString::fromStdString(EscapedName(SignerText(signature), neTerminal));
}

}  // namespace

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
  caption += SignatureCaption(state.ListSignature());
  if (state.inStatus() != vsEnd) return caption;
  std::string counts = ResultCountsText(CountResults(state.vst()));
  if (!counts.empty()) caption += QStringLiteral(" - ") + QString::fromStdString(counts);
  return caption;
}
