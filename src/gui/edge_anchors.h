#pragma once
// Keeps controls at their distance from a band's right edge while the band
// grows with the window; the others stay where they were placed, from the left.

#include <QObject>
#include <vector>

class QWidget;

class TEdgeAnchors final : public QObject {
 public:
  // `band` at the width its controls were placed for.
  TEdgeAnchors(QWidget& band, int laidOutWidth);

  // `control`, already placed, keeps its distance from the right edge.
  void Anchor(QWidget& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TAnchored {
    QWidget* Control;
    int FromRight;  // from the band's right edge to the control's left
  };
  QWidget& FBand;
  int FLaidOutWidth;
  std::vector<TAnchored> FAnchored;
};
