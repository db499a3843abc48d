#ifndef TESTS_ZMV_SCENE_FIXTUREFOLDER_H
#define TESTS_ZMV_SCENE_FIXTUREFOLDER_H

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// A temporary folder for the small map files the tests read.
class FixtureFolder {
public:
  bool isValid() const { return folder.isValid(); }

  // Writes `content` into the folder under `name` and returns its path.
  QString write(const QString &name, const QByteArray &content) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
      qFatal("cannot write %s", qPrintable(path));
    }
    return path;
  }

  QString filePath(const QString &name) const { return folder.filePath(name); }

private:
  QTemporaryDir folder;
};

#endif
