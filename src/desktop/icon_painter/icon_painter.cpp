// veltrane-icon-painter: draws the program's three icons, once as SVG and at
// every fixed size as PNG, from one description of their shapes, so the SVG and
// the small pictures cannot drift apart. Its output is kept in the repository
// (src/desktop/data/icons); run `make icons` after changing a shape.
//
// The shapes are laid out on a 48 by 48 grid, the largest fixed size, with
// strokes thick enough to survive being scaled down to 16 pixels.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

enum TShapeKind { skPolygon, skPolyline, skRoundRect, skCircle };

struct TShape {
  TShapeKind Kind;
  std::vector<QPointF> Points;  // polygon and polyline corners; the box's corner and size; the circle's centre
  double Radius = 0;            // corner radius of a box, radius of a circle
  const char* Fill = nullptr;   // none when null
  const char* Stroke = nullptr;
  double Width = 0;
};

struct TIcon {
  const char* Context;  // the icon theme's folder: apps or mimetypes
  const char* Name;
  std::vector<TShape> Shapes;
};

constexpr const char* White = "#ffffff";

// The hash sign, the program's mark: two slanted uprights crossed by two bars.
void AddHashSign(std::vector<TShape>& shapes, QPointF origin, double scale, double width) {
  auto at = [&](double x, double y) { return QPointF(origin.x() + x * scale, origin.y() + y * scale); };
  for (const auto& [a, b] : {std::pair{at(3, 0), at(1.5, 10)}, std::pair{at(7.5, 0), at(6, 10)},
                             std::pair{at(0, 3.2), at(9.5, 3.2)}, std::pair{at(-0.5, 6.8), at(9, 6.8)}})
    shapes.push_back({skPolyline, {a, b}, 0, nullptr, White, width});
}

TIcon ProgramIcon() {
  TIcon icon{"apps", "veltrane", {}};
  icon.Shapes.push_back({skRoundRect, {{4, 4}, {40, 40}}, 8, "#2a6fb0", "#1d4f80", 2});
  AddHashSign(icon.Shapes, {10.5, 9}, 2.4, 4);
  icon.Shapes.push_back({skCircle, {{35, 35}}, 9.5, "#2e9d46", White, 2});
  icon.Shapes.push_back({skPolyline, {{30.2, 35.2}, {33.8, 38.8}, {39.8, 31.6}}, 0, nullptr, White, 3});
  return icon;
}

// A page with a folded corner and a coloured band that carries the hash sign;
// the band's colour tells the list's format.
TIcon DocumentIcon(const char* name, const char* band) {
  TIcon icon{"mimetypes", name, {}};
  const char* edge = "#5f6b76";
  icon.Shapes.push_back({skPolygon, {{9, 3}, {30, 3}, {40, 13}, {40, 45}, {9, 45}}, 0, White, edge, 2});
  icon.Shapes.push_back({skPolygon, {{30, 3}, {30, 13}, {40, 13}}, 0, "#d5dbe0", edge, 2});
  for (double y : {10.0, 16.0, 22.0})
    icon.Shapes.push_back({skPolyline, {{14, y}, {y < 12 ? 25.0 : 35.0, y}}, 0, nullptr, "#98a4ae", 2.5});
  icon.Shapes.push_back({skPolygon, {{10, 28}, {39, 28}, {39, 44}, {10, 44}}, 0, band, nullptr, 0});
  AddHashSign(icon.Shapes, {19.5, 30.5}, 1.15, 2.5);
  return icon;
}

std::vector<TIcon> Icons() {
  return {ProgramIcon(), DocumentIcon("application-x-veltrane-foh", "#2a6fb0"),
          DocumentIcon("application-x-veltrane-hsh", "#b8641f")};
}

QString Number(double value) { return QString::number(value, 'g', 6); }

QString PointList(const std::vector<QPointF>& points) {
  QStringList parts;
  for (const QPointF& p : points) parts << Number(p.x()) + "," + Number(p.y());
  return parts.join(' ');
}

QString SvgPaint(const TShape& shape) {
  QString paint = QString(" fill=\"%1\"").arg(shape.Fill ? shape.Fill : "none");
  if (shape.Stroke)
    paint += QString(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                 .arg(shape.Stroke, Number(shape.Width));
  return paint;
}

QString Svg(const TIcon& icon) {
  QString text;
  QTextStream out(&text);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n";
  for (const TShape& s : icon.Shapes) {
    out << "  ";
    switch (s.Kind) {
      case skPolygon:
        out << "<polygon points=\"" << PointList(s.Points) << "\"";
        break;
      case skPolyline:
        out << "<polyline points=\"" << PointList(s.Points) << "\"";
        break;
      case skRoundRect:
        out << "<rect x=\"" << Number(s.Points[0].x()) << "\" y=\"" << Number(s.Points[0].y()) << "\" width=\""
            << Number(s.Points[1].x()) << "\" height=\"" << Number(s.Points[1].y()) << "\" rx=\"" << Number(s.Radius)
            << "\"";
        break;
      case skCircle:
        out << "<circle cx=\"" << Number(s.Points[0].x()) << "\" cy=\"" << Number(s.Points[0].y()) << "\" r=\""
            << Number(s.Radius) << "\"";
        break;
    }
    out << SvgPaint(s) << "/>\n";
  }
  out << "</svg>\n";
  return text;
}

QImage Picture(const TIcon& icon, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 48.0, size / 48.0);
  for (const TShape& s : icon.Shapes) {
    QPainterPath path;
    switch (s.Kind) {
      case skPolygon:
      case skPolyline:
        path.moveTo(s.Points[0]);
        for (std::size_t i = 1; i < s.Points.size(); ++i) path.lineTo(s.Points[i]);
        if (s.Kind == skPolygon) path.closeSubpath();
        break;
      case skRoundRect:
        path.addRoundedRect(QRectF(s.Points[0], QSizeF(s.Points[1].x(), s.Points[1].y())), s.Radius, s.Radius);
        break;
      case skCircle:
        path.addEllipse(s.Points[0], s.Radius, s.Radius);
        break;
    }
    QPen pen = s.Stroke ? QPen(QColor(s.Stroke), s.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen);
    painter.setPen(pen);
    painter.setBrush(s.Fill ? QBrush(QColor(s.Fill)) : QBrush(Qt::NoBrush));
    painter.drawPath(path);
  }
  return image;
}

bool WriteIcon(const QString& root, const TIcon& icon) {
  QString svgFolder = root + "/scalable/" + icon.Context;
  QFile svg(svgFolder + "/" + icon.Name + ".svg");
  if (!QDir().mkpath(svgFolder) || !svg.open(QIODevice::WriteOnly)) return false;
  svg.write(Svg(icon).toUtf8());
  for (int size : {16, 24, 32, 48}) {
    QString folder = QString("%1/%2x%2/%3").arg(root).arg(size).arg(icon.Context);
    if (!QDir().mkpath(folder) || !Picture(icon, size).save(folder + "/" + icon.Name + ".png", "PNG")) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: veltrane-icon-painter HICOLOR_FOLDER\n");
    return 2;
  }
  for (const TIcon& icon : Icons())
    if (!WriteIcon(QString::fromLocal8Bit(argv[1]), icon)) {
      std::fprintf(stderr, "veltrane-icon-painter: cannot write %s\n", icon.Name);
      return 1;
    }
  return 0;
}
