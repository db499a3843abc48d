// Renders an SVG drawing into a PNG at the drawing's own size (or a size given as third argument),
// so that the icons of the resource files are built from their vector sources.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: svgrender input.svg output.png [size]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "svgrender: cannot read %s\n", argv[1]);
    return 1;
  }
  QSize size = renderer.defaultSize();
  if (argc > 3)
    size = QSize(std::atoi(argv[3]), std::atoi(argv[3]));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "svgrender: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
