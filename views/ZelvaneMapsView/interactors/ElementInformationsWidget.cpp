#include "views/ZelvaneMapsView/interactors/ElementInformationsWidget.h"

ElementInformationsWidget::ElementInformationsWidget(QWidget *parent) : QWidget(parent) {
  setupUi(this);
}
