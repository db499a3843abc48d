/*
 * Finds one port that TCP and UDP can share on the loopback, then turns each connection and
 * datagram into a count that staysSilentFor watches.
 */
#include "LoopbackListener.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTest>

bool LoopbackListener::listen() {
  // The TCP port must also be free for UDP and, when there is an IPv6 loopback, on ::1.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // A retry needs a closed server, because listen fails on one that is already listening. With
    // no port given, the system picks the next candidate.
    m_ipv4.close();
    if (!m_ipv4.listen(QHostAddress::LocalHost)) {
      return false;
    }
    const quint16 candidate = m_ipv4.serverPort();
    if (!m_udp.bind(QHostAddress::LocalHost, candidate)) {
      continue;
    }
    // A machine without IPv6 passes here too. Another failure, such as the port being taken on
    // ::1, releases the UDP socket and tries a new candidate.
    if (m_ipv6.listen(QHostAddress::LocalHostIPv6, candidate) ||
        m_ipv6.serverError() == QAbstractSocket::UnsupportedSocketOperationError) {
      m_port = candidate;
      break;
    }
    m_udp.close();
  }
  // Still zero only when all 20 attempts failed.
  if (!m_port) {
    return false;
  }
  for (QTcpServer *server : {&m_ipv4, &m_ipv6}) {
    connect(server, &QTcpServer::newConnection, this, [this, server] {
      while (QTcpSocket *socket = server->nextPendingConnection()) {
        socket->deleteLater();
        ++m_contacts;
      }
    });
  }
  connect(&m_udp, &QUdpSocket::readyRead, this, [this] {
    while (m_udp.hasPendingDatagrams()) {
      m_udp.receiveDatagram();
      ++m_contacts;
    }
  });
  return true;
}

bool LoopbackListener::staysSilentFor(int milliseconds) {
  // A contact counted before this call makes it return false at once, since the count is not
  // reset.
  return !QTest::qWaitFor([this] { return m_contacts > 0; }, milliseconds);
}
