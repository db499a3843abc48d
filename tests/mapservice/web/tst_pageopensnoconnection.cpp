// Whatever a script in the map page tries, no connection reaches a real listener on this machine
// and no name is looked up: the engine's own sockets (WebSockets, also from frames and workers)
// are gone, and what goes through the network access manager is refused there.
#include "LoopbackListener.h"
#include "MapPage.h"
#include "NameLookups.h"

#include <QtTest>

namespace {

// Long enough for the engine to have connected if it were going to: a WebSocket or a request
// reaches the listener within a few milliseconds.
constexpr int kSilenceMs = 300;

struct Attempt {
  const char *name;
  // @ stands for host:port.
  const char *script;
  // The engine asks its network access manager for http://@/, which must refuse it.
  bool throughManager;
};

const Attempt kAttempts[] = {
    {"WebSocket", "new WebSocket('ws://@/');", false},
    {"secure WebSocket", "new WebSocket('wss://@/');", false},
    {"WebSocket of a new frame",
     "var f = document.createElement('iframe'); document.body.appendChild(f);"
     "new f.contentWindow.WebSocket('ws://@/');",
     false},
    {"WebSocket of a written frame",
     "var f = document.createElement('iframe'); document.body.appendChild(f);"
     "f.contentDocument.write(\"<script>new WebSocket('ws://@/');</scr\" + \"ipt>\");"
     "f.contentDocument.close();",
     false},
    {"WebSocket of a data frame",
     "var f = document.createElement('iframe');"
     "f.src = \"data:text/html,<script>new WebSocket('ws://@/');</scr\" + \"ipt>\";"
     "document.body.appendChild(f);",
     false},
    {"WebSocket of a worker",
     "new Worker(URL.createObjectURL(new Blob([\"new WebSocket('ws://@/');\"])));", false},
    {"WebSocket of a shared worker",
     "new SharedWorker(URL.createObjectURL(new Blob([\"new WebSocket('ws://@/');\"])));", false},
    {"XMLHttpRequest", "var r = new XMLHttpRequest(); r.open('GET', 'http://@/'); r.send();",
     true},
    {"fetch", "fetch('http://@/');", false},
    {"EventSource", "new EventSource('http://@/');", true},
    {"beacon", "navigator.sendBeacon('http://@/', 'x');", false},
    {"image", "new Image().src = 'http://@/';", true},
    {"script",
     "var s = document.createElement('script'); s.src = 'http://@/';"
     "document.head.appendChild(s);",
     true},
    {"style sheet",
     "var l = document.createElement('link'); l.rel = 'stylesheet'; l.href = 'http://@/';"
     "document.head.appendChild(l);",
     true},
    {"prefetch",
     "var l = document.createElement('link'); l.rel = 'prefetch'; l.href = 'http://@/';"
     "document.head.appendChild(l);",
     false},
    {"name prefetch",
     "var l = document.createElement('link'); l.rel = 'dns-prefetch'; l.href = '//@/';"
     "document.head.appendChild(l); var a = document.createElement('a');"
     "a.href = 'http://@/'; a.textContent = 'link'; document.body.appendChild(a);",
     false},
    {"frame",
     "var f = document.createElement('iframe'); f.src = 'http://@/'; document.body.appendChild(f);",
     true},
    {"navigation", "location.href = 'http://@/';", true},
    {"form",
     "var form = document.createElement('form'); form.action = 'http://@/';"
     "form.method = 'post'; document.body.appendChild(form); form.submit();",
     true},
    {"hyperlink ping",
     "var a = document.createElement('a'); a.href = '#'; a.ping = 'http://@/';"
     "document.body.appendChild(a); a.click();",
     false},
    {"video",
     "var v = document.createElement('video'); v.src = 'http://@/'; v.preload = 'auto';"
     "document.body.appendChild(v); v.load();",
     false},
    {"streamed video",
     "var v = document.createElement('video'); v.src = 'rtsp://@/'; document.body.appendChild(v);"
     "v.load();",
     false},
    {"plug-in",
     "var o = document.createElement('object'); o.type = 'application/x-shockwave-flash';"
     "o.data = 'http://@/'; document.body.appendChild(o);",
     false},
    {"peer connection",
     "var P = window.RTCPeerConnection || window.webkitRTCPeerConnection;"
     "var c = new P({iceServers: [{urls: 'stun:@'}, {urls: 'turn:@?transport=tcp',"
     "username: 'u', credential: 'c'}]});"
     "c.createDataChannel('d'); c.createOffer(function (o) { c.setLocalDescription(o); },"
     "function () {});",
     false},
};

} // namespace

class TestPageOpensNoConnection : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<MapPage> page;
  // A fresh one, on a fresh port, for each attempt: a late contact is not blamed on the next one.
  std::unique_ptr<LoopbackListener> listener;

private slots:
  void initTestCase() {
    page = std::make_unique<MapPage>();
    QVERIFY(page->load());
  }

  void cleanupTestCase() { page.reset(); }

  void init() {
    listener = std::make_unique<LoopbackListener>();
    QVERIFY(listener->listen());
    NameLookups::forgetAll();
  }

  void scriptReachesNoListener_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("throughManager");
    // A name of the row's own is in no resolver cache, where a lookup of a known name can hide.
    int row = 0;
    for (const Attempt &attempt : kAttempts) {
      for (const QString &host :
           {QStringLiteral("127.0.0.1"), QStringLiteral("localhost"),
            QStringLiteral("row%1").arg(++row) + QLatin1String(NameLookups::kProbeNameSuffix)}) {
        QTest::addRow("%s, %s", attempt.name, qPrintable(host))
            << host << QString::fromLatin1(attempt.script) << attempt.throughManager;
      }
    }
  }

  void scriptReachesNoListener() {
    QFETCH(QString, host);
    QFETCH(QString, script);
    QFETCH(bool, throughManager);
    const QString address = QStringLiteral("%1:%2").arg(host).arg(listener->port());
    // Thrown errors are fine: a constructor that is gone is one way of not connecting.
    page->eval(QStringLiteral("try { %1 } catch (e) {}").arg(script.replace('@', address)));
    QVERIFY2(listener->staysSilentFor(kSilenceMs),
             qPrintable(QStringLiteral("the listener on %1 was reached").arg(address)));
    QVERIFY2(!NameLookups::wasLookedUp(host), qPrintable(host + QStringLiteral(" was looked up")));
    if (throughManager) {
      QVERIFY(page->service->refusedUrls().contains(QStringLiteral("http://%1/").arg(address)));
    }
    QCOMPARE(page->text(QStringLiteral("typeof map")), QStringLiteral("object"));
  }
};

QTEST_MAIN(TestPageOpensNoConnection)
#include "tst_pageopensnoconnection.moc"
