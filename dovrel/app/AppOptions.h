#ifndef DOVREL_APP_APPOPTIONS_H
#define DOVREL_APP_APPOPTIONS_H

#include <QString>
#include <QStringList>

class QCoreApplication;

// What the command line asks of the application.
struct AppOptions {
  // The graph file to open; empty for none.
  QString graphFile;
  // The folder beside the program, then those given with --plugins, in order.
  QStringList pluginFolders;
  QString defaultPluginFolder;
  // Grab the window into this PNG file and quit; empty to run normally.
  QString screenshotFile;
  // The view to open on the graph; empty for the default one.
  QString viewName;
  // The session to open; empty for none.
  QString sessionFile;

  // Exits with a usage message when the command line is wrong, as command-line tools do, and
  // after printing the help or the version when asked to.
  static AppOptions parse(const QCoreApplication &application);
  // True when the command line only asks for the help or the version, which need no display.
  static bool asksForTextOnly(int argc, char **argv);
};

#endif
