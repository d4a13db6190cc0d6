#pragma once
// A label that opens an address when clicked and is underlined while the mouse
// is over it; its colour never changes.

#include <QLabel>
#include <QUrl>

class TLinkLabel final : public QLabel {
  Q_OBJECT

 public:
  TLinkLabel(const QString& text, QUrl target, QWidget* parent);

  const QUrl& Target() const { return FTarget; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetUnderline(bool underline);

  QUrl FTarget;
};
