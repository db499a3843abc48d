#ifndef ZELVANEMAPSVIEW_ELEMENTINFORMATIONSWIDGET_H
#define ZELVANEMAPSVIEW_ELEMENTINFORMATIONSWIDGET_H

#include <QWidget>

#include "ui_ElementInformationsWidget.h"

// The panel of the get-information tool: a bold title over a table of property values, 300 pixels
// wide, white with a light grey border.
class ElementInformationsWidget : public QWidget, public Ui::ElementInformationsWidgetData {
  Q_OBJECT
public:
  explicit ElementInformationsWidget(QWidget *parent = nullptr);
};

#endif
