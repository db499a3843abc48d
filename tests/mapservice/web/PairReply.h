#ifndef TESTS_MAPSERVICE_WEB_PAIRREPLY_H
#define TESTS_MAPSERVICE_WEB_PAIRREPLY_H

#include <QPointF>
#include <QRegularExpression>
#include <QString>

// Reads "(a, b)" strictly: anything else gives NaN, so that a malformed reply fails a comparison.
inline QPointF pairOf(const QString &text) {
  static const QRegularExpression form(QStringLiteral("^\\(([^,]+), ([^,]+)\\)$"));
  const QRegularExpressionMatch match = form.match(text);
  bool firstOk = false;
  bool secondOk = false;
  const double first = match.captured(1).toDouble(&firstOk);
  const double second = match.captured(2).toDouble(&secondOk);
  if (!match.hasMatch() || !firstOk || !secondOk) {
    return QPointF(qQNaN(), qQNaN());
  }
  return QPointF(first, second);
}

#endif
