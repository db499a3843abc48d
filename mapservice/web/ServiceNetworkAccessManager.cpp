/*
 * Every request the page makes passes through createRequest(), which either hands it to the
 * responder or answers it with a finished error. Both ways return a reply parented to this
 * manager.
 */
#include "mapservice/web/ServiceNetworkAccessManager.h"

#include "mapservice/web/MapService.h"
#include "mapservice/web/ServiceReply.h"
#include "mapservice/web/ServiceResponder.h"

namespace mapservice {

ServiceNetworkAccessManager::ServiceNetworkAccessManager(ServiceResponder *responder,
                                                         QObject *parent)
    : QNetworkAccessManager(parent), m_responder(responder) {}

QNetworkReply *ServiceNetworkAccessManager::createRequest(Operation operation,
                                                          const QNetworkRequest &request,
                                                          QIODevice *) {
  // Once the responder is destroyed the pointer is null, and even the service's own addresses are
  // refused.
  if (m_responder && isServiceUrl(request.url())) {
    return m_responder->respond(operation, request, this);
  }
  emit requestRefused(request.url());
  auto *reply = new ServiceReply(operation, request, this);
  // Status 0 leaves the HTTP status attribute unset, as no server answered.
  reply->finishWithError(QNetworkReply::ContentAccessDenied, 0,
                         QStringLiteral("Refused: the map page reaches only its own service"));
  return reply;
}

} // namespace mapservice
