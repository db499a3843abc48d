/*
 * Shows a message in a modal box or writes it to standard error, depending on one flag shared by
 * the whole process.
 */
#include "dovrel/gui/UserMessages.h"

#include <QMessageBox>

#include <cstdio>

namespace dov {

namespace {

bool interactive = true;

QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
  case MessageKind::Information:
    return QMessageBox::Information;
  case MessageKind::Warning:
    return QMessageBox::Warning;
  case MessageKind::Critical:
    return QMessageBox::Critical;
  }
  // Reached only for a value outside the enumerators, since the switch covers them all.
  return QMessageBox::NoIcon;
}

} // namespace

void showUserMessage(MessageKind kind, const QString &title, const QString &text,
                     QWidget *parent) {
  if (!interactive) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    std::fflush(stderr);
    return;
  }
  QMessageBox box(iconOf(kind), title, text, QMessageBox::Ok, parent);
  // Without this Qt guesses the format, and text that looks like HTML would be rendered as markup.
  box.setTextFormat(Qt::PlainText);
  // Blocks the caller until the box is closed.
  box.exec();
}

void setInteractiveMessages(bool value) { interactive = value; }

bool interactiveMessages() { return interactive; }

} // namespace dov
