/*
 * Keeps a Cancel click as a flag for the working code to poll; each show event clears it, so
 * hiding and showing the form again drops an earlier request.
 */
#include "views/ZelvaneMapsView/panels/ProgressWidget.h"

ProgressWidget::ProgressWidget(QWidget *parent) : QWidget(parent) {
  setupUi(this);
  // Comments quote addresses as the graph holds them.
  commentLabel->setTextFormat(Qt::PlainText);
  connect(cancelButton, SIGNAL(clicked()), this, SLOT(cancelButtonClicked()));
}

void ProgressWidget::setComment(const QString &comment) { commentLabel->setText(comment); }

void ProgressWidget::setProgress(int value, int max) {
  progressBar->setMaximum(max);
  progressBar->setValue(value);
}

bool ProgressWidget::cancelRequested() const { return cancelClicked; }

void ProgressWidget::showEvent(QShowEvent *event) {
  cancelClicked = false;
  QWidget::showEvent(event);
}

// Only records the click: nothing ends until the polling code looks.
void ProgressWidget::cancelButtonClicked() { cancelClicked = true; }
