#include "gui/me_speed_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "gui/contrast.h"

namespace {
constexpr int LookCount = 4;
// The face the pictures were drawn for; dark glyphs vanish on a dark theme's
// face, so there they stand on a plate of this colour.
const QColor PictureFace(240, 240, 240);
}  // namespace

TMeSpeedButton::TMeSpeedButton(QWidget* parent) : QToolButton(parent) {
  // Tab reaches every button; a mouse click leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
}

void TMeSpeedButton::keyPressEvent(QKeyEvent* event) {
  // Return presses the focused button as Space does.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    animateClick();
    return;
  }
  QToolButton::keyPressEvent(event);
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
  if (ContrastRatio(option.palette.color(QPalette::Button), Qt::black) < ReadableContrast) {
    painter.fillRect(QRectF(origin, logical).toAlignedRect(), PictureFace);
  }
  painter.drawPixmap(origin.toPoint(), look);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}
