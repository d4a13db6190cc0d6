#include "gui/me_speed_button.h"

#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
constexpr int LookCount = 4;
}

TMeSpeedButton::TMeSpeedButton(QWidget* parent) : QToolButton(parent) {
  // Speed buttons never take the keyboard focus: they act on the mouse alone.
  setFocusPolicy(Qt::NoFocus);
}

void TMeSpeedButton::SetGlyph(TGlyphSource source) {
  FSource = std::move(source);
  FGlyph = QPixmap();
  update();
}

int TMeSpeedButton::LookIndex() const {
  if (!isEnabled()) return 1;
  if (isDown()) return 3;
  return isChecked() ? 2 : 0;
}

const QPixmap& TMeSpeedButton::Glyph() const {
  qreal ratio = devicePixelRatioF();
  if (FSource && (FGlyph.isNull() || FGlyph.devicePixelRatio() != ratio)) {
    FGlyph = FSource(ratio);
    FGlyph.setDevicePixelRatio(ratio);
  }
  return FGlyph;
}

QPixmap TMeSpeedButton::CurrentLook() const {
  const QPixmap& strip = Glyph();
  if (strip.isNull()) return {};
  int width = strip.width() / LookCount;
  QPixmap look = strip.copy(LookIndex() * width, 0, width, strip.height());
  look.setDevicePixelRatio(strip.devicePixelRatio());
  return look;
}

void TMeSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  // Released as a press outside the button: the look comes back, nothing toggles
  // and no click is reported.
  if (!FCanDone && event->button() == Qt::LeftButton) setDown(false);
  QToolButton::mouseReleaseEvent(event);
}

void TMeSpeedButton::nextCheckState() {}

void TMeSpeedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.icon = QIcon();
  option.text.clear();
  option.features &= ~QStyleOptionToolButton::HasMenu;
  painter.drawComplexControl(QStyle::CC_ToolButton, option);

  QPixmap look = CurrentLook();
  if (look.isNull()) return;
  QSizeF logical = look.deviceIndependentSize();
  QPointF origin((width() - logical.width()) / 2, (height() - logical.height()) / 2);
  // A pressed face sinks by a pixel, as the bevel does.
  if (option.state & QStyle::State_Sunken) origin += QPointF(1, 1);
  painter.drawPixmap(origin.toPoint(), look);
}
