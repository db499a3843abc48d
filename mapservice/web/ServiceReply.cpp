/*
 * A reply is answered once, with content, an error or an abort, and m_answered guards all three.
 * The finishing calls store the result and open the device at once, then queue the signals, so the
 * receiver has time to connect. Reading moves an offset through the stored body, which itself
 * never shrinks.
 */
#include "mapservice/web/ServiceReply.h"

#include <QMetaObject>
#include <cstring>

namespace mapservice {

ServiceReply::ServiceReply(QNetworkAccessManager::Operation operation,
                           const QNetworkRequest &request, QObject *parent)
    : QNetworkReply(parent) {
  setOperation(operation);
  setRequest(request);
  setUrl(request.url());
}

void ServiceReply::finishWithContent(const QByteArray &contentType, const QByteArray &body) {
  if (m_answered) {
    return;
  }
  m_answered = true;
  m_body = body;
  setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  setHeader(QNetworkRequest::ContentLengthHeader, body.size());
  setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
  setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QByteArrayLiteral("OK"));
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  deliver(true);
}

void ServiceReply::finishWithError(NetworkError error, int httpStatus, const QString &message) {
  if (m_answered) {
    return;
  }
  m_answered = true;
  setError(error, message);
  if (httpStatus > 0) {
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, httpStatus);
  }
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  deliver(false);
}

void ServiceReply::abort() {
  if (m_answered) {
    return;
  }
  m_answered = true;
  setError(OperationCanceledError, QStringLiteral("Operation canceled"));
  // No queued delivery is pending here, so abort itself marks the reply finished and signals it. A
  // tile that arrives later finds m_answered set and is dropped.
  setFinished(true);
  emit errorOccurred(OperationCanceledError);
  emit finished();
}

qint64 ServiceReply::bytesAvailable() const {
  // With a body of 1000 bytes and 400 already read, 600 remain, plus whatever the base class
  // holds.
  return m_body.size() - m_readOffset + QNetworkReply::bytesAvailable();
}

qint64 ServiceReply::readData(char *data, qint64 maxSize) {
  const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_readOffset);
  if (count <= 0) {
    // -1 tells the reader that the data has ended; 0 before an answer means nothing yet, but more
    // may come.
    return m_answered ? -1 : 0;
  }
  std::memcpy(data, m_body.constData() + m_readOffset, size_t(count));
  m_readOffset += count;
  return count;
}

void ServiceReply::deliver(bool withContent) {
  // Queued on this object: nothing is delivered once the reply is gone.
  QMetaObject::invokeMethod(
      this,
      [this, withContent] {
        emit metaDataChanged();
        if (withContent) {
          // An empty body has nothing to read, so the reply goes straight to finished.
          if (!m_body.isEmpty()) {
            emit downloadProgress(m_body.size(), m_body.size());
            emit readyRead();
          }
        } else {
          emit errorOccurred(error());
        }
        setFinished(true);
        emit finished();
      },
      Qt::QueuedConnection);
}

} // namespace mapservice
