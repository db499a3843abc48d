#ifndef MAPSERVICE_FRAMELOCKDOWN_H
#define MAPSERVICE_FRAMELOCKDOWN_H

#include <QObject>
#include <QString>

class QWebFrame;
class QWebPage;

namespace mapservice {

// No setting of the engine closes the WebSockets it opens (also from workers) on sockets of its
// own, which the network access manager never sees, nor stops its database from writing files
// (in the working folder, and a folder per origin in the file system's root) when offline storage
// is off. This runs frame-lockdown.js, which takes them away, in every frame of the page, the main
// frame and any frame made later, each time the frame's window object is made and before the
// frame's own scripts run.
class FrameLockdown : public QObject {
  Q_OBJECT
public:
  // Owned by the page.
  explicit FrameLockdown(QWebPage *page);

private:
  void watch(QWebFrame *frame);

  const QString m_script;
};

} // namespace mapservice

#endif
