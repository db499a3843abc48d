#ifndef TESTS_SUPPORT_MARKUPTEXT_H
#define TESTS_SUPPORT_MARKUPTEXT_H

#include "support/NextModalDialog.h"

#include "dovrel/gui/UserMessages.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>

// Text as a hostile file brings it: markup that, shown as rich text, loads a local image and sets
// bold type. The fixture writes that image (a pure red square) into a temporary folder and makes
// the folder current, so that a widget taking the text as rich text really draws the image.
class MarkupText {
public:
  MarkupText() : previous(QDir::currentPath()) {
    QImage red(48, 48, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    red.save(folder.filePath(QStringLiteral("red.png")));
    QDir::setCurrent(folder.path());
  }
  ~MarkupText() { QDir::setCurrent(previous); }
  MarkupText(const MarkupText &) = delete;
  MarkupText &operator=(const MarkupText &) = delete;

  // Also a valid file name: no closing tag, which would hold a slash.
  static QString text() { return QStringLiteral("<img src=\"red.png\"><b>bold"); }
  QString filePath(const QString &name) const { return folder.filePath(name); }

  // What a user reads in `label`, as the label interprets its text.
  static QString readableText(const QLabel &label) {
    const Qt::TextFormat format = label.textFormat();
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(label.text())))
      return label.text();
    return readableRichText(label.text());
  }
  static QString readableRichText(const QString &html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
  }

  // Empty when `label` shows `expected` as written and draws no image; else what is wrong.
  static QString problemShowing(QLabel &label, const QString &expected) {
    const QString readable = readableText(label);
    if (!readable.contains(expected))
      return QStringLiteral("the label reads \"%1\", not \"%2\"").arg(readable, expected);
    label.resize(label.sizeHint().expandedTo(label.size()));
    const int red = imagePixels(label);
    if (red > 0)
      return QStringLiteral("the label draws the image (%1 red pixels)").arg(red);
    return QString();
  }

  // Pixels of the image in the picture of `widget`: none unless it took the text as rich text.
  static int imagePixels(QWidget &widget) {
    const QImage picture = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        red += picture.pixel(x, y) == qRgb(255, 0, 0);
    return red;
  }

  // Empty when every label under `root` that carries the text (as written or escaped) shows it as
  // written and draws no image, and one at least does; else what is wrong.
  static QString problemInLabels(QWidget &root) {
    const QString escaped = text().toHtmlEscaped();
    QStringList problems;
    int carrying = 0;
    for (QLabel *label : root.findChildren<QLabel *>()) {
      if (!label->text().contains(text()) && !label->text().contains(escaped))
        continue;
      ++carrying;
      const QString problem = problemShowing(*label, text());
      if (!problem.isEmpty())
        problems << problem;
    }
    if (carrying == 0)
      return QStringLiteral("no label carries the text");
    return problems.join(QStringLiteral("; "));
  }

  // What a user reads in a tool tip: Qt takes it as rich text when it looks like rich text.
  static QString readableToolTip(const QString &tip) {
    return Qt::mightBeRichText(tip) ? readableRichText(tip) : tip;
  }

  // The problem in the message box that `action` opens in an interactive run, answered with
  // `answer`; messages are left non-interactive.
  static QString problemInMessageBox(const std::function<void()> &action,
                                     QMessageBox::StandardButton answer = QMessageBox::Ok) {
    QString problem = QStringLiteral("no message box appeared within 5 s");
    answerNextModalDialog<QMessageBox>(5000, [&problem, answer](QMessageBox *box) {
      problem = problemInLabels(*box);
      box->button(answer)->click();
    });
    dov::setInteractiveMessages(true);
    action();
    dov::setInteractiveMessages(false);
    return problem;
  }

  // A place that shows outside text, as a test row: it gets a fresh fixture and says what is wrong.
  using Place = std::function<QString(const MarkupText &)>;

  // Empty when `place` shows the text as written and leaves no modal dialog open past a time
  // bound; else what is wrong.
  static QString problemAt(const Place &place) {
    const MarkupText markup;
    const ModalDialogWatchdog watchdog(10000);
    const QString problem = place(markup);
    return watchdog.tripped().isEmpty() ? problem : watchdog.tripped();
  }

private:
  QTemporaryDir folder;
  QString previous;
};

#endif
