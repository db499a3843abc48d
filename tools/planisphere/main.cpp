// Resamples an equirectangular world image (longitude -180 to 180 from left to right, north at the
// top) to a square texture, smoothly, and writes it as a JPEG: the globe texture of the geographic
// view is made this way from the map data's Earth imagery.
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: planisphere-image input-image output.jpg side\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int side = std::atoi(argv[3]);
  if (side <= 0) {
    std::fprintf(stderr, "planisphere-image: the side must be a positive number of pixels\n");
    return 2;
  }
  const QImage source(QString::fromLocal8Bit(argv[1]));
  if (source.isNull()) {
    std::fprintf(stderr, "planisphere-image: cannot read %s\n", argv[1]);
    return 1;
  }
  // Each axis is scaled on its own: the texture keeps the whole equirectangular frame.
  const QImage texture = source.convertToFormat(QImage::Format_RGB32)
                             .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (!texture.save(QString::fromLocal8Bit(argv[2]), "JPEG", 90)) {
    std::fprintf(stderr, "planisphere-image: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
