#ifndef MAPSERVICE_SOCKETLOCKDOWN_H
#define MAPSERVICE_SOCKETLOCKDOWN_H

#include <QObject>
#include <QString>

class QWebFrame;
class QWebPage;

namespace mapservice {

// The engine opens WebSockets (also from workers) on sockets of its own that its network access
// manager never sees, and no setting turns them off. This runs socket-lockdown.js in every frame
// of the page, the main frame and any frame made later, each time the frame's window object is
// made and before the frame's own scripts run.
class SocketLockdown : public QObject {
  Q_OBJECT
public:
  // Owned by the page.
  explicit SocketLockdown(QWebPage *page);

private:
  void watch(QWebFrame *frame);

  const QString m_script;
};

} // namespace mapservice

#endif
