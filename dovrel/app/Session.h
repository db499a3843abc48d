#ifndef DOVREL_APP_SESSION_H
#define DOVREL_APP_SESSION_H

#include "dovrel/core/DataSet.h"

#include <QString>
#include <QStringList>

#include <vector>

// What the user was working on: the graph file and the views open on it, each with the state
// record it gave when the session was saved. Kept as a record in its text form.
struct Session {
  struct OpenView {
    QString name;
    dov::DataSet state;
  };

  // Absolute path of the graph file.
  QString graphFile;
  std::vector<OpenView> views;
  // Index in `views` of the view that was shown; -1 for none.
  int currentView = -1;

  // The record as written to `sessionFile`: the graph path relative to the session's folder, so
  // that a folder holding both can be moved, and absolute as a fallback.
  dov::DataSet toRecord(const QString &sessionFile) const;
  // False, with `error` set, when the record is no session. Entries that cannot be used (a view
  // without a name) are skipped, each with a line in `problems`.
  static bool fromRecord(const dov::DataSet &record, const QString &sessionFile, Session &session,
                         QString *error, QStringList *problems);

  // A session holds settings, the largest being a view's colours for each polygon of its map, far
  // below this; larger files are refused before they are read.
  static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

  // Replaces the file only once all of it is written, so a failed save keeps the old session and
  // `error` names the cause the system gave.
  bool save(const QString &sessionFile, QString *error) const;
  // False, with `error` naming the file and the reason, for a file that cannot be read, is larger
  // than maxFileBytes or holds no session.
  static bool load(const QString &sessionFile, Session &session, QString *error,
                   QStringList *problems);
};

#endif
