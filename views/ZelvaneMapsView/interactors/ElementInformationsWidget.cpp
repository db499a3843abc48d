#include "views/ZelvaneMapsView/interactors/ElementInformationsWidget.h"

ElementInformationsWidget::ElementInformationsWidget(QWidget *parent) : QWidget(parent) {
  setupUi(this);
  // The title may be a polygon's name from a map file.
  label->setTextFormat(Qt::PlainText);
}
