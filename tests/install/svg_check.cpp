// Draws SVG files with Qt's SVG renderer, the one the app's images go
// through, and compares each with librsvg's PNG of the same file. Art that
// leans on what Qt's SVG Tiny renderer leaves out (masks, filters, clip paths,
// CSS) looks right in librsvg and in browsers but draws wrong or empty in the
// app; this catches it.
//
//   tessarine_svg_check FILE.svg REFERENCE.png [FILE.svg REFERENCE.png]...
//
// Exit status 0 when every pair matches; each mismatch prints one line.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

int g_warnings = 0;

void count_warnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  ++g_warnings;
  std::fprintf(stderr, "Qt: %s\n", qPrintable(text));
}

// Mean difference of the premultiplied channels, 0 (same) to 1.
double difference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
             std::abs(qBlue(pa[x]) - qBlue(pb[x])) + std::abs(qAlpha(pa[x]) - qAlpha(pb[x]));
    }
  }
  return sum / (4.0 * 255.0 * a.width() * a.height());
}

bool check(const QString& svg, const QString& png) {
  // Anti-aliasing differs a little between the two renderers; a missing
  // shape or an ignored fill rule moves far more than this.
  constexpr double kTolerance = 0.02;
  const QImage reference = QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (reference.isNull()) {
    std::fprintf(stderr, "%s: cannot read the reference image\n", qPrintable(png));
    return false;
  }
  const int warnings_before = g_warnings;
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s: Qt cannot read it as SVG\n", qPrintable(svg));
    return false;
  }
  QImage drawn(reference.size(), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  QPainter painter(&drawn);
  renderer.render(&painter);
  painter.end();
  const double diff = difference(drawn, reference);
  if (g_warnings != warnings_before) {
    std::fprintf(stderr, "%s: Qt's SVG renderer warned while drawing it\n", qPrintable(svg));
    return false;
  }
  if (diff > kTolerance) {
    std::fprintf(stderr, "%s: Qt draws it differently from librsvg (difference %.3f, at most %.3f)\n",
                 qPrintable(svg), diff, kTolerance);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  qInstallMessageHandler(count_warnings);
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s FILE.svg REFERENCE.png...\n", argv[0]);
    return 2;
  }
  bool ok = true;
  for (int i = 1; i + 1 < argc; i += 2) ok = check(argv[i], argv[i + 1]) && ok;
  return ok ? 0 : 1;
}
