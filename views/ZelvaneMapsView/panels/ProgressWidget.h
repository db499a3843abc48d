#ifndef ZELVANEMAPSVIEW_PROGRESSWIDGET_H
#define ZELVANEMAPSVIEW_PROGRESSWIDGET_H

#include <QWidget>

#include "ui_ProgressWidget.h"

// The form of the progress overlay: a comment, a bar and a Cancel button whose click is polled.
class ProgressWidget : public QWidget, public Ui::ProgressWidgetData {
  Q_OBJECT
public:
  explicit ProgressWidget(QWidget *parent = nullptr);
  ~ProgressWidget() override = default;

  void setComment(const QString &comment);
  // The maximum goes first so that the new value is inside the range the bar accepts.
  void setProgress(int value, int max);
  bool cancelRequested() const;

protected:
  void showEvent(QShowEvent *event) override;

private slots:
  void cancelButtonClicked();

private:
  // True until the form is first shown; a click counts only while the form stays visible.
  bool cancelClicked = true;
};

#endif
