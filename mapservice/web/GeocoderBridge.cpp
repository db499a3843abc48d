/*
 * Requests from page script are numbered and handed to the backend, and results come back through
 * one queued signal. The set of open ids ties the two halves together: an id enters it before the
 * backend is called and leaves it when the answer arrives or the backend is destroyed. Without a
 * backend, a request still gets an id and an "ERROR" answer.
 */
#include "mapservice/web/GeocoderBridge.h"

#include "mapservice/geocoder/GeocoderBackend.h"

#include <QMetaObject>
#include <QVariantMap>
#include <atomic>

namespace mapservice {
namespace {

// Backends may serve several bridges and answer all of them through one signal: ids are unique in
// the process.
int nextRequestId() {
  static std::atomic<int> last{0};
  return ++last;
}

QVariantList toVariantList(const QVector<GeocodeMatch> &matches) {
  QVariantList list;
  list.reserve(matches.size());
  for (const GeocodeMatch &match : matches) {
    list.append(QVariantMap{{QStringLiteral("formattedAddress"), match.formattedAddress},
                            {QStringLiteral("latitude"), match.latitude},
                            {QStringLiteral("longitude"), match.longitude}});
  }
  return list;
}

const QString kErrorStatus = QStringLiteral("ERROR");

} // namespace

GeocoderBridge::GeocoderBridge(GeocoderBackend *backend, QObject *parent)
    : QObject(parent), m_backend(backend) {
  if (!backend) {
    return;
  }
  connect(backend, &GeocoderBackend::answered, this,
          [this](int requestId, GeocodeStatus status, const QVector<GeocodeMatch> &matches) {
            // remove() is true only for an id this bridge opened and has not answered yet, so
            // other bridges' answers and repeated ones are ignored.
            if (m_openRequests.remove(requestId)) {
              answerLater(requestId, geocodeStatusName(status), toVariantList(matches));
            }
          });
  connect(backend, &QObject::destroyed, this, [this] {
    for (int requestId : qAsConst(m_openRequests)) {
      answerLater(requestId, kErrorStatus, {});
    }
    m_openRequests.clear();
  });
}

int GeocoderBridge::geocode(const QString &address) {
  const int requestId = nextRequestId();
  if (!m_backend) {
    answerLater(requestId, kErrorStatus, {});
    return requestId;
  }
  // Registered before the call, since a backend that answers from inside geocode() would otherwise
  // find no open id and its answer would be lost.
  m_openRequests.insert(requestId);
  m_backend->geocode(requestId, address);
  return requestId;
}

void GeocoderBridge::answerLater(int requestId, const QString &status, const QVariantList &matches) {
  // Queueing lets geocode() return the id to the caller before `answered` carries it.
  QMetaObject::invokeMethod(
      this, [this, requestId, status, matches] { emit answered(requestId, status, matches); },
      Qt::QueuedConnection);
}

} // namespace mapservice
