#pragma once
// The list's column header: 17 pixels high in a small sans font, captions
// centred, columns resizable and movable by dragging.

#include <QHeaderView>

class TVstHeader final : public QHeaderView {
 public:
  static constexpr int Height = 17;

  explicit TVstHeader(QWidget* parent);

  QSize sizeHint() const override;
};
