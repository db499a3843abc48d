#include "mapservice/web/FrameLockdown.h"

#include <QFile>
#include <QWebFrame>
#include <QWebPage>

namespace mapservice {
namespace {

QString lockdownScript() {
  QFile file(QStringLiteral(":/mapservice/web/frame-lockdown.js"));
  if (!file.open(QIODevice::ReadOnly)) {
    qFatal("map service resource frame-lockdown.js is missing");
  }
  return QString::fromUtf8(file.readAll());
}

} // namespace

FrameLockdown::FrameLockdown(QWebPage *page) : QObject(page), m_script(lockdownScript()) {
  connect(page, &QWebPage::frameCreated, this, &FrameLockdown::watch);
  watch(page->mainFrame());
  // The main frame may hold a document already.
  page->mainFrame()->evaluateJavaScript(m_script);
}

void FrameLockdown::watch(QWebFrame *frame) {
  // A frame's window object is made when the frame is first reached from script or loads a
  // document; the signal comes before anything else runs in it.
  connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this,
          [this, frame] { frame->evaluateJavaScript(m_script); });
}

} // namespace mapservice
