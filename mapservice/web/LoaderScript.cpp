#include "mapservice/web/LoaderScript.h"

#include "mapservice/web/GeocoderBridge.h"
#include "mapservice/web/MapService.h"
#include "mapservice/web/TilePath.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace mapservice {
namespace {

QByteArray resource(const char *name) {
  QFile file(QStringLiteral(":/mapservice/web/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) {
    qFatal("map service resource %s is missing", name);
  }
  return file.readAll();
}

// Leaflet's style sheet names its images relative to itself; inline in the page they must be
// absolute.
QString styleSheetWithAbsoluteImages() {
  QString css = QString::fromUtf8(resource("leaflet/leaflet.css"));
  const QString imageBase = pageBaseUrl().toString() + QStringLiteral("maps/api/images/");
  css.replace(QStringLiteral("url(images/"), QStringLiteral("url(") + imageBase);
  return css;
}

// JSON is a script literal except for the two line separators, which ES2015 strings may not hold.
QByteArray scriptLiteral(const QJsonObject &object) {
  QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
  text.replace("\xE2\x80\xA8", "\\u2028");
  text.replace("\xE2\x80\xA9", "\\u2029");
  return text;
}

} // namespace

QByteArray loaderScript(const QString &attribution) {
  QJsonObject config;
  config.insert(QStringLiteral("css"), styleSheetWithAbsoluteImages());
  config.insert(QStringLiteral("tileUrl"), tileUrlTemplate());
  config.insert(QStringLiteral("attribution"), attribution);
  config.insert(QStringLiteral("bridgeName"), QLatin1String(GeocoderBridge::kWindowObjectName));

  QByteArray script = resource("leaflet/leaflet.js");
  script += "\n;(function (serviceConfig) {\n";
  script += resource("zelvane-maps.js");
  script += "\n})(" + scriptLiteral(config) + ");\n";
  return script;
}

} // namespace mapservice
