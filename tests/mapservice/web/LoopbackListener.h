#ifndef TESTS_MAPSERVICE_WEB_LOOPBACKLISTENER_H
#define TESTS_MAPSERVICE_WEB_LOOPBACKLISTENER_H

#include <QTcpServer>
#include <QUdpSocket>

// Real listeners on one port of this machine: TCP on 127.0.0.1 and, where the machine has it, on
// ::1 (so that "localhost" reaches one whichever address it resolves to first), and UDP on
// 127.0.0.1. Counts every connection accepted and every datagram received.
class LoopbackListener : public QObject {
  Q_OBJECT
public:
  // False when no free port could be bound on 127.0.0.1.
  bool listen();
  quint16 port() const { return m_port; }
  bool listensOnIpv6() const { return m_ipv6.isListening(); }
  int contacts() const { return m_contacts; }
  // Processes events for `milliseconds`, or less once a contact came; true when none came.
  bool staysSilentFor(int milliseconds);

private:
  QTcpServer m_ipv4;
  QTcpServer m_ipv6;
  QUdpSocket m_udp;
  quint16 m_port = 0;
  int m_contacts = 0;
};

#endif
