/*
 * Turns the command line into an AppOptions value, leaving Qt's parser to check the options and
 * write the help. parse needs a live application object, since the arguments and the program's
 * folder come from it. asksForTextOnly reads the raw argv instead, so it can be called before that
 * object exists.
 */
#include "dovrel/app/AppOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

AppOptions AppOptions::parse(const QCoreApplication &application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QCoreApplication::translate("AppOptions", "Opens graph files and shows them in views."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QCoreApplication::translate("AppOptions", "Graph file to open (GraphML or CSV)."),
      QStringLiteral("[file]"));
  const QCommandLineOption plugins(
      QStringLiteral("plugins"),
      QCoreApplication::translate("AppOptions", "Also load the plug-in libraries of <dir>."),
      QStringLiteral("dir"));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QCoreApplication::translate(
          "AppOptions",
          "Once the window and its view have been drawn, save a picture of it to the PNG "
          "<file> and quit."),
      QStringLiteral("file"));
  const QCommandLineOption view(
      QStringLiteral("view"),
      QCoreApplication::translate(
          "AppOptions", "Open the view <name> on the graph (default: the geographic view when "
                        "it is loaded, else the plain one)."),
      QStringLiteral("name"));
  const QCommandLineOption session(
      QStringLiteral("session"),
      QCoreApplication::translate("AppOptions",
                                  "Open the session <file>: its graph and its views."),
      QStringLiteral("file"));
  parser.addOptions({plugins, screenshot, view, session});
  // Ends the process itself on --help, --version or an unknown option, so the code below runs only
  // for a command line the parser accepted.
  parser.process(application);

  const QStringList files = parser.positionalArguments();
  // The parser sets no limit on positional arguments, so it is enforced here.
  if (files.size() > 1) {
    qCritical("%s", qPrintable(QCoreApplication::translate(
                        "AppOptions", "Give at most one graph file; run with --help for usage.")));
    std::exit(1);
  }

  AppOptions options;
  if (!files.isEmpty())
    options.graphFile = files.front();
  // Worked out from the path alone, whether or not the folder exists: a program in /opt/dovrel/bin
  // gives /opt/dovrel/lib/dovrel/plugins.
  options.defaultPluginFolder =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/dovrel/plugins");
  options.pluginFolders << options.defaultPluginFolder << parser.values(plugins);
  // An option that was not given yields an empty string; one given twice yields its last value.
  options.screenshotFile = parser.value(screenshot);
  options.viewName = parser.value(view);
  options.sessionFile = parser.value(session);
  return options;
}

bool AppOptions::asksForTextOnly(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    // What follows "--" is positional, so a file named "-h" there does not ask for help.
    if (argument == "--")
      return false;
    for (const char *option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
      if (argument == option)
        return true;
  }
  return false;
}
