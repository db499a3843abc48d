/*
 * Holds the constructor's values to answer queries about the tool, and fills the composite when
 * `construct` is called rather than in the constructor, where the pure virtual `createComponents`
 * could not yet reach the subclass.
 */
#include "dovrel/gui/interactors/StandardInteractor.h"

#include "dovrel/gui/MouseNKeysNavigator.h"
#include "dovrel/gui/views/NodeLinkDiagramView.h"

#include <QLabel>

namespace dov {

StandardInteractor::StandardInteractor(const QString &iconPath, const QString &text,
                                       unsigned int priority, Qt::CursorShape cursor,
                                       const QString &help)
    : GLInteractorComposite(iconPath, text), toolPriority(priority), cursorShape(cursor),
      help(help) {}

bool StandardInteractor::isCompatible(const std::string &viewName) const {
  return viewName == NodeLinkDiagramView::viewName;
}

QWidget *StandardInteractor::configurationWidget() const {
  auto *label = new QLabel(help);
  label->setWordWrap(true);
  label->setTextFormat(Qt::RichText);
  label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  label->setMargin(6);
  return label;
}

void StandardInteractor::construct() {
  // A second call finds the components in place and returns, so nothing is appended twice.
  if (!components().isEmpty())
    return;
  push_back(new MouseNKeysNavigator);
  for (InteractorComponent *own : createComponents())
    push_back(own);
}

} // namespace dov
