/*
 * Turns a session into a keyed record and back, and keeps that record in a text file. Saving goes
 * through toRecord and an atomic write; loading opens the file under a size limit, parses its text
 * and hands the record to fromRecord. The views form a nested record with one entry each. A wrong
 * kind or a missing graph path makes loading fail, while an unusable view entry only adds a line
 * to the problems.
 */
#include "dovrel/app/Session.h"

#include "dovrel/core/io/AtomicFile.h"
#include "dovrel/core/io/FileBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// These keys are the file format: after renaming one, its value would no longer be found in
// sessions already saved.
const char *const kindKey = "kind";
const char *const kindValue = "dovrel session";
const char *const graphKey = "graph";
const char *const graphAbsoluteKey = "graphAbsolute";
const char *const viewsKey = "views";
const char *const nameKey = "name";
const char *const stateKey = "state";
const char *const currentViewKey = "currentView";

// Session is no QObject and has no tr of its own, so its messages are looked up under its name
// here.
QString tr(const char *text) { return QCoreApplication::translate("Session", text); }

std::string utf8(const QString &text) { return text.toUtf8().toStdString(); }
QString fromUtf8(const std::string &text) { return QString::fromUtf8(text.data(), int(text.size())); }

// Joined by hand: Qt takes a name that starts with ':' for one of its resources, where on the disk
// it is a file beside the session like any other.
QString besideFolder(const QDir &folder, const QString &path) {
  if (path.startsWith('/'))
    return QDir::cleanPath(path);
  // With the session in "/data/a", the path "../maps/b" becomes "/data/maps/b".
  return QDir::cleanPath(folder.absolutePath() + '/' + path);
}

} // namespace

dov::DataSet Session::toRecord(const QString &sessionFile) const {
  const QDir folder = QFileInfo(sessionFile).absoluteDir();
  dov::DataSet record;
  record.set(kindKey, kindValue);
  record.set(graphKey, utf8(folder.relativeFilePath(graphFile)));
  record.set(graphAbsoluteKey, utf8(QFileInfo(graphFile).absoluteFilePath()));
  dov::DataSet opened;
  for (std::size_t i = 0; i < views.size(); ++i) {
    dov::DataSet entry;
    entry.set(nameKey, utf8(views[i].name));
    entry.set(stateKey, views[i].state);
    // The number keeps the keys distinct when two views have the same name; the first view is
    // "view 1".
    opened.set("view " + std::to_string(i + 1), entry);
  }
  record.set(viewsKey, opened);
  record.set(currentViewKey, currentView);
  return record;
}

bool Session::fromRecord(const dov::DataSet &record, const QString &sessionFile,
                         Session &session, QString *error, QStringList *problems) {
  std::string kind, graph;
  if (!record.get(kindKey, kind) || kind != kindValue) {
    *error = tr("%1 is no session file.").arg(sessionFile);
    return false;
  }
  if (!record.get(graphKey, graph) || graph.empty()) {
    *error = tr("%1 names no graph file.").arg(sessionFile);
    return false;
  }
  // Filled apart from the caller's session, which is replaced only at the end, so a failure leaves
  // it as it was.
  Session read;
  // The path beside the session first, so that a moved folder still works; then where the file
  // was when the session was saved.
  const QDir folder = QFileInfo(sessionFile).absoluteDir();
  read.graphFile = besideFolder(folder, fromUtf8(graph));
  std::string absolute;
  // The absolute path is taken only when it exists and the first one does not. If neither exists,
  // the path beside the session is kept and reading still succeeds.
  if (!QFileInfo::exists(read.graphFile) && record.get(graphAbsoluteKey, absolute) &&
      QFileInfo::exists(fromUtf8(absolute)))
    read.graphFile = fromUtf8(absolute);

  dov::DataSet opened;
  // A record without a list of views is accepted as a session with none open.
  if (record.exist(viewsKey) && !record.get(viewsKey, opened))
    problems->append(tr("The list of views is not a record; no view is restored."));
  int current = -1;
  record.get(currentViewKey, current);
  for (const std::string &key : opened.keys()) {
    dov::DataSet entry;
    std::string name;
    if (!opened.get(key, entry) || !entry.get(nameKey, name) || name.empty()) {
      problems->append(tr("\"%1\" names no view; it is skipped.").arg(fromUtf8(key)));
      continue;
    }
    OpenView view{fromUtf8(name), {}};
    // A missing state is not reported: the view keeps the empty record, which opens it as new.
    if (entry.exist(stateKey) && !entry.get(stateKey, view.state))
      problems->append(
          tr("The state of the view \"%1\" is not a record; the view opens as new.").arg(view.name));
    read.views.push_back(std::move(view));
  }
  // Checked against the views kept: with three of them, 0 to 2 are accepted and 3 becomes -1.
  read.currentView = current >= 0 && current < int(read.views.size()) ? current : -1;
  session = std::move(read);
  return true;
}

bool Session::save(const QString &sessionFile, QString *error) const {
  const QByteArray text = QByteArray::fromStdString(toRecord(sessionFile).toString() + "\n");
  QString cause;
  if (!dov::writeFileAtomically(sessionFile, text, &cause)) {
    *error = tr("Cannot write %1: %2").arg(sessionFile, cause);
    return false;
  }
  return true;
}

bool Session::load(const QString &sessionFile, Session &session, QString *error,
                   QStringList *problems) {
  // The limit is given before the file is opened. Errors up to the parsing end here; problems is
  // filled only by fromRecord.
  dov::FileBytes file(maxFileBytes);
  std::string why;
  if (!file.open(utf8(sessionFile), &why)) {
    *error = tr("Cannot read %1: the file %2").arg(sessionFile, fromUtf8(why));
    return false;
  }
  dov::DataSet record;
  if (!dov::DataSet::fromString(file.text(), record, &why)) {
    *error = tr("%1, %2").arg(sessionFile, fromUtf8(why));
    return false;
  }
  return fromRecord(record, sessionFile, session, error, problems);
}
