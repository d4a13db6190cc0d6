#pragma once
// The main window's button: a tool button that shows a picture with four looks
// (up, disabled, down, held down) and has a CanDone switch. While CanDone is
// false a press still shows the held-down look, but the release changes nothing
// and reports no click, so a locked button feels alive yet does not act.
//
// Its down state belongs to the program: a click reports the press and the
// program decides which button of a group is down (setChecked).

#include <QPixmap>
#include <QToolButton>
#include <functional>

class TMeSpeedButton final : public QToolButton {
  Q_OBJECT

 public:
  // Draws the four looks side by side, each the same width, at the given device
  // pixel ratio (the pixmap carries that ratio).
  using TGlyphSource = std::function<QPixmap(qreal devicePixelRatio)>;

  explicit TMeSpeedButton(QWidget* parent);

  bool CanDone() const { return FCanDone; }
  void SetCanDone(bool canDone) { FCanDone = canDone; }
  // A number the program reads back: the digest of an algorithm button, 1 or -1
  // for an active or inert filter button.
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  void SetGlyph(TGlyphSource source);

  // The look a button in this state shows: 0 up, 1 disabled, 2 down, 3 held down.
  int LookIndex() const;
  // The look currently shown, for tests and screenshots.
  QPixmap CurrentLook() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& Glyph() const;

  bool FCanDone = true;
  int FTag = 0;
  TGlyphSource FSource;
  mutable QPixmap FGlyph;  // drawn for the screen's current pixel ratio
};
