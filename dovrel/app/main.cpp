#include "dovrel/app/AppOptions.h"
#include "dovrel/app/ApplicationArguments.h"
#include "dovrel/app/IdleWaiter.h"
#include "dovrel/app/MainWindow.h"
#include "dovrel/app/WindowGrabber.h"
#include "dovrel/core/io/AtomicFile.h"
#include "dovrel/core/plugin/PluginLibraryLoader.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/UserMessages.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>

#include <cstdio>

namespace {

// Plug-ins linked into the program register before main; their refused registrations come first,
// then every failure of the libraries of the plug-in folders. The folder beside the program may
// be missing when no plug-in was built; a folder the user named may not.
std::vector<dov::PluginError> loadPlugins(const AppOptions &options) {
  std::vector<dov::PluginError> failures = dov::PluginLister::instance()->registrationErrors();
  dov::PluginLibraryLoader loader;
  for (const QString &folder : options.pluginFolders)
    if (folder != options.defaultPluginFolder || QDir(folder).exists())
      loader.loadFolder(folder.toStdString());
  failures.insert(failures.end(), loader.errors().begin(), loader.errors().end());
  return failures;
}

// Waits this long without work before the picture, and at most this long in all: a geographic
// view loads its page, pauses and draws its map after the window is shown.
constexpr int quietMilliseconds = 500;
constexpr int settleMilliseconds = 300;
constexpr int limitMilliseconds = 20000;

// The window as it is drawn, into a PNG file that holds either its old picture or the whole new
// one; false when the file cannot be written.
bool saveScreenshot(QWidget &window, const QString &file) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QString error;
  if (WindowGrabber::grab(window).save(&buffer, "PNG") &&
      dov::writeFileAtomically(file, png, &error))
    return true;
  std::fprintf(stderr, "dovrel: cannot write the screenshot %s: %s\n", qPrintable(file),
               qPrintable(error.isEmpty() ? QStringLiteral("the picture could not be encoded")
                                          : error));
  return false;
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("dovrel"));
  QCoreApplication::setApplicationVersion(QStringLiteral(DOVREL_RELEASE));
  ApplicationArguments arguments(argc, argv);
  if (AppOptions::asksForTextOnly(arguments.count(), arguments.values())) {
    const QCoreApplication textOnly(arguments.count(), arguments.values());
    AppOptions::parse(textOnly); // prints and exits
  }
  QApplication application(arguments.count(), arguments.values());
  QApplication::setApplicationDisplayName(QStringLiteral("Dovrel"));
  const AppOptions options = AppOptions::parse(application);
  const bool screenshot = !options.screenshotFile.isEmpty();
  // A run that saves a picture has nobody to close a message box.
  dov::setInteractiveMessages(!screenshot);

  MainWindow window;
  window.show();
  window.showPlugins(loadPlugins(options), options.pluginFolders);
  // The run fails when a file it was asked to open could not be opened.
  bool opened = true;
  if (!options.graphFile.isEmpty())
    opened = window.openGraph(options.graphFile);
  if (!options.sessionFile.isEmpty())
    opened = window.openSession(options.sessionFile) && opened;
  if (!options.viewName.isEmpty()) {
    window.openView(options.viewName);
  } else if (options.sessionFile.isEmpty() && window.graph()) {
    const QString view = MainWindow::defaultViewName();
    if (!view.isEmpty())
      window.openView(view);
  }

  if (screenshot) {
    auto *waiter =
        new IdleWaiter(quietMilliseconds, settleMilliseconds, limitMilliseconds, &window);
    QObject::connect(waiter, &IdleWaiter::idle, &window, [&window, &options, waiter] {
      if (waiter->timedOut())
        std::fprintf(stderr, "dovrel: the window was still busy after %d s; saved as it was\n",
                     limitMilliseconds / 1000);
      QApplication::exit(saveScreenshot(window, options.screenshotFile) ? 0 : 1);
    });
  }
  const int status = QApplication::exec();
  return status != 0 ? status : (opened ? 0 : 1);
}
