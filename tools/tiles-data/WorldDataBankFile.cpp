/*
 * Reads the whole file into memory and cuts its fixed-size records into separate lines of points,
 * returning an empty list and a message on failure.
 */
#include "WorldDataBankFile.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr int kRecordSize = 6;
constexpr qint16 kLastContinuationCode = 5;

} // namespace

QVector<QVector<QPointF>> WorldDataBankFile::readLines(const QString &path, QString *error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return {};
  }
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty() || bytes.size() % kRecordSize != 0) {
    *error = QStringLiteral("%1: not a file of %2-byte records").arg(path).arg(kRecordSize);
    return {};
  }
  QVector<QVector<QPointF>> lines;
  const auto *record = reinterpret_cast<const uchar *>(bytes.constData());
  for (int i = 0; i < bytes.size() / kRecordSize; ++i, record += kRecordSize) {
    const qint16 code = qFromLittleEndian<qint16>(record);
    const qint16 latitude = qFromLittleEndian<qint16>(record + 2);
    const qint16 longitude = qFromLittleEndian<qint16>(record + 4);
    // The second condition lets a file that begins with a continuation code start a line anyway;
    // without it, last() would be called on an empty list.
    if (code > kLastContinuationCode || lines.isEmpty())
      lines.append(QVector<QPointF>());
    // Latitude comes first in the record but goes into y. For example, 4530 minutes of longitude
    // become x = 75.5.
    lines.last().append(QPointF(longitude / 60.0, latitude / 60.0));
  }
  for (QVector<QPointF> &line : lines)
    if (line.size() > 2 && line.first() == line.last())
      line.removeLast();
  return lines;
}
