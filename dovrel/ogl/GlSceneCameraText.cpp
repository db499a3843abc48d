/*
 * Turns the layers' cameras into XML text and back. Writing covers each layer of the scene,
 * working and hidden ones too; reading finds layers by name and changes a camera only after its
 * whole element has passed the checks. The number formats are chosen so that values survive the
 * round trip.
 */
#include "dovrel/ogl/GlSceneCameraText.h"

#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlScene.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace dov {

namespace {

// Nine significant digits are enough to get the same float back: 0.1f is written as 0.100000001.
QString coordText(const Coord &c) {
  return QString("%1 %2 %3")
      .arg(static_cast<double>(c.x), 0, 'g', 9)
      .arg(static_cast<double>(c.y), 0, 'g', 9)
      .arg(static_cast<double>(c.z), 0, 'g', 9);
}

// A missing attribute is empty text, gives no parts and fails. Qt also parses "inf" and "nan",
// hence the finite test. On failure `out` may be partly overwritten, so it must not be used.
bool parseCoord(const QStringRef &text, Coord &out) {
  const QVector<QStringRef> parts = text.split(' ', Qt::SkipEmptyParts);
  if (parts.size() != 3)
    return false;
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    const float value = parts[i].toFloat(&ok);
    if (!ok || !std::isfinite(value))
      return false;
    out[i] = value;
  }
  return true;
}

bool parsePositive(const QStringRef &text, double &out) {
  bool ok = false;
  out = text.toDouble(&ok);
  return ok && std::isfinite(out) && out > 0;
}

} // namespace

std::string GlSceneCameraText::write(const GlScene &scene) {
  QString text;
  QXmlStreamWriter writer(&text);
  writer.writeStartElement("cameras");
  for (const auto &entry : scene.getLayersList()) {
    const Camera &camera = entry.second->getCamera();
    writer.writeEmptyElement("layer");
    writer.writeAttribute("name", QString::fromStdString(entry.first));
    writer.writeAttribute("center", coordText(camera.getCenter()));
    writer.writeAttribute("eyes", coordText(camera.getEyes()));
    writer.writeAttribute("up", coordText(camera.getUp()));
    // Seventeen significant digits bring any double back exactly.
    writer.writeAttribute("zoom", QString::number(camera.getZoomFactor(), 'g', 17));
    writer.writeAttribute("radius", QString::number(camera.getSceneRadius(), 'g', 17));
    writer.writeAttribute("d3", camera.is3D() ? "1" : "0");
  }
  writer.writeEndElement();
  return text.toStdString();
}

int GlSceneCameraText::read(const std::string &text, GlScene &scene) {
  QXmlStreamReader reader(QString::fromStdString(text));
  int applied = 0;
  while (!reader.atEnd() && !reader.hasError()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != "layer")
      continue;
    // The string references taken below point into this object, so it has to outlive them.
    const QXmlStreamAttributes attributes = reader.attributes();
    GlLayer *layer = scene.getLayer(attributes.value("name").toString().toStdString());
    Coord center, eyes, up;
    double zoom = 0, radius = 0;
    const QStringRef d3 = attributes.value("d3");
    if (!layer || !parseCoord(attributes.value("center"), center) ||
        !parseCoord(attributes.value("eyes"), eyes) || !parseCoord(attributes.value("up"), up) ||
        !parsePositive(attributes.value("zoom"), zoom) ||
        !parsePositive(attributes.value("radius"), radius) || (d3 != "0" && d3 != "1"))
      continue;
    // Finite coordinates can still lie so far apart that their distance overflows to infinity. The
    // negated comparisons also refuse values that are not numbers.
    if (!(eyes.dist(center) > 0) || !(up.norm() > 0) || !std::isfinite(eyes.dist(center)))
      continue;
    Camera &camera = layer->getCamera();
    camera.setCenter(center);
    camera.setEyes(eyes);
    camera.setUp(up);
    camera.setZoomFactor(zoom);
    camera.setSceneRadius(radius);
    camera.set3D(d3 == "1");
    // A layer named twice is counted twice, and the later element wins.
    ++applied;
  }
  return applied;
}

} // namespace dov
