#ifndef MAPSERVICE_SERVICENETWORKACCESSMANAGER_H
#define MAPSERVICE_SERVICENETWORKACCESSMANAGER_H

#include <QNetworkAccessManager>
#include <QPointer>

namespace mapservice {

class ServiceResponder;

// The network of an embedded map page: the reserved host is answered by the service's responder;
// every other request (other hosts, https, file:, qrc:, data: and any other scheme) gets an error
// reply at once and is reported through `requestRefused`. Nothing leaves the process.
class ServiceNetworkAccessManager : public QNetworkAccessManager {
  Q_OBJECT
public:
  explicit ServiceNetworkAccessManager(ServiceResponder *responder, QObject *parent = nullptr);

signals:
  void requestRefused(const QUrl &url);

protected:
  QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                               QIODevice *outgoingData) override;

private:
  QPointer<ServiceResponder> m_responder;
};

} // namespace mapservice

#endif
