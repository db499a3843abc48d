/*
 * Opens plug-in libraries and reports what each one registered. Registration happens inside the
 * library's static constructors, so the loader compares the lister's counts from before and after
 * the load to find the new plug-ins and refusals. Results are collected here and passed to the
 * listener when there is one.
 */
#include "dovrel/core/plugin/PluginLibraryLoader.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/core/plugin/PluginLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

namespace dov {

namespace {

// Qt wraps the system's reason as "Cannot load library <path>: (<path>: <reason>)"; the file is
// reported beside the reason, so only the reason is kept.
std::string reasonOf(const QLibrary &library, const QString &path) {
  QString reason = library.errorString();
  // For "/p/a.so", the text "Cannot load library /p/a.so: (/p/a.so: undefined symbol: f)" is cut
  // step by step to "undefined symbol: f". Each cut is conditional, so a message worded otherwise
  // passes through.
  const QString prefix = QStringLiteral("Cannot load library %1: ").arg(path);
  if (reason.startsWith(prefix))
    reason = reason.mid(prefix.size());
  if (reason.startsWith('(') && reason.endsWith(')'))
    reason = reason.mid(1, reason.size() - 2);
  if (reason.startsWith(path + QStringLiteral(": ")))
    reason = reason.mid(path.size() + 2);
  return reason.trimmed().toStdString();
}

} // namespace

PluginLibraryLoader::PluginLibraryLoader(PluginLoader *listener) : listener(listener) {}

void PluginLibraryLoader::fail(const std::string &file, const std::string &reason) {
  failures.push_back({file, reason});
  if (listener)
    listener->aborted(file, reason);
}

bool PluginLibraryLoader::loadFolder(const std::string &folder) {
  const QDir dir(QString::fromStdString(folder));
  if (!dir.exists()) {
    fail(folder, "the plug-in folder does not exist");
    return false;
  }
  // Listing an unreadable folder gives no entries, which would otherwise pass for an empty folder
  // loaded with success.
  if (!QFileInfo(dir.path()).isReadable()) {
    fail(folder, "the plug-in folder cannot be read");
    return false;
  }
  std::vector<std::string> names;
  for (const QString &name : dir.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::NoSort))
    names.push_back(name.toStdString());
  std::sort(names.begin(), names.end());
  bool allLoaded = true;
  // The load stands before the &&, so one failed library does not keep the rest from being tried.
  for (const std::string &name : names)
    allLoaded = loadLibrary(dir.filePath(QString::fromStdString(name)).toStdString()) && allLoaded;
  return allLoaded;
}

bool PluginLibraryLoader::loadLibrary(const std::string &file) {
  // The canonical path makes symbolic links to one file count as the same library; it is empty
  // when the file does not exist.
  const QString path = QFileInfo(QString::fromStdString(file)).canonicalFilePath();
  if (path.isEmpty()) {
    fail(file, "the file does not exist");
    return false;
  }
  QLibrary library(path);
  if (library.isLoaded())
    return true;
  if (listener)
    listener->loading(file);

  PluginLister *lister = PluginLister::instance();
  const std::size_t pluginsBefore = lister->registeredCount();
  const std::size_t errorsBefore = lister->errorCount();
  library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  // The name must be set before the load, because the factories register during it, and cleared on
  // failure too.
  lister->setLoadingLibrary(file);
  const bool opened = library.load();
  lister->setLoadingLibrary(std::string());
  if (!opened) {
    fail(file, reasonOf(library, path));
    return false;
  }

  const std::vector<PluginInformation> added = lister->registeredSince(pluginsBefore);
  for (const PluginInformation &plugin : added) {
    registered.push_back(plugin);
    if (listener)
      listener->loaded(plugin);
  }
  // Plug-ins accepted from the same library stay registered even when another one is refused and
  // the result is false.
  const std::vector<PluginError> refused = lister->errorsSince(errorsBefore);
  for (const PluginError &error : refused)
    fail(file, error.reason);
  if (added.empty() && refused.empty())
    fail(file, "the library registers no plug-in");
  return !added.empty() && refused.empty();
}

} // namespace dov
