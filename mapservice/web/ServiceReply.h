#ifndef MAPSERVICE_SERVICEREPLY_H
#define MAPSERVICE_SERVICEREPLY_H

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace mapservice {

// A reply produced inside the process. Its signals are always delivered from the event loop, so
// even a reply finished right after creation behaves like one that came over the network.
class ServiceReply : public QNetworkReply {
  Q_OBJECT
public:
  ServiceReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
               QObject *parent = nullptr);

  // Only the first of these takes effect, as does an abort before it.
  void finishWithContent(const QByteArray &contentType, const QByteArray &body);
  void finishWithError(NetworkError error, int httpStatus, const QString &message);

  bool isAnswered() const { return m_answered; }

  void abort() override;
  qint64 bytesAvailable() const override;
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char *data, qint64 maxSize) override;

private:
  void deliver(bool withContent);

  QByteArray m_body;
  qint64 m_readOffset = 0;
  bool m_answered = false;
};

} // namespace mapservice

#endif
