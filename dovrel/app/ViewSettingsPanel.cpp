/*
 * Shows the view's configuration widgets as tabs, with the current tool's panel below, and keeps
 * apart who deletes what. The view's widgets are only lent: guarded pointers let them be taken out
 * before the view goes, and let those it leaves behind be deleted afterwards. Tool panels are
 * fetched on first use, remembered per interactor and owned by the stack.
 */
#include "dovrel/app/ViewSettingsPanel.h"

#include "dovrel/gui/Interactor.h"
#include "dovrel/gui/View.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The index is the place in the view's list, null entries included: after a null first entry, an
// untitled second widget becomes "Settings 2".
QString tabTitle(const QWidget *widget, int index) {
  if (!widget->windowTitle().isEmpty())
    return widget->windowTitle();
  if (!widget->objectName().isEmpty())
    return widget->objectName();
  return ViewSettingsPanel::tr("Settings %1").arg(index + 1);
}

} // namespace

ViewSettingsPanel::ViewSettingsPanel(dov::View *view, QWidget *parent)
    : QWidget(parent), pages(new QTabWidget(this)),
      apply(new QPushButton(tr("Apply"), this)), toolBox(new QGroupBox(this)),
      toolPanels(new QStackedWidget(toolBox)) {
  const QList<QWidget *> widgets = view->configurationWidgets();
  for (int i = 0; i < widgets.size(); ++i) {
    if (!widgets[i])
      continue;
    pages->addTab(widgets[i], tabTitle(widgets[i], i));
    viewWidgets << widgets[i];
  }
  if (pages->count() == 0) {
    auto *none = new QLabel(tr("This view has no settings."), pages);
    none->setAlignment(Qt::AlignCenter);
    pages->addTab(none, tr("Settings"));
    apply->setEnabled(false);
  }
  // With the view as context object the connection ends when the view is deleted, so a later click
  // cannot reach it.
  connect(apply, &QPushButton::clicked, view, [view] { view->applySettings(); });

  auto *buttons = new QDialogButtonBox(this);
  buttons->addButton(apply, QDialogButtonBox::ApplyRole);
  auto *toolLayout = new QVBoxLayout(toolBox);
  toolLayout->addWidget(toolPanels);
  toolBox->hide();

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addWidget(buttons);
  layout->addWidget(toolBox);
}

ViewSettingsPanel::~ViewSettingsPanel() { releaseViewWidgets(); }

void ViewSettingsPanel::releaseViewWidgets() {
  // Deleted widgets read as null and released ones have no parent, so the destructor can repeat
  // this call without effect.
  for (const QPointer<QWidget> &widget : viewWidgets)
    if (widget && widget->parent() != nullptr) {
      widget->hide();
      widget->setParent(nullptr);
    }
}

void ViewSettingsPanel::deleteLeftOverViewWidgets() {
  for (const QPointer<QWidget> &widget : viewWidgets)
    delete widget.data();
  viewWidgets.clear();
}

void ViewSettingsPanel::showTool(dov::Interactor *interactor) {
  if (!interactor) {
    toolBox->hide();
    return;
  }
  auto found = toolPanelOf.find(interactor);
  if (found == toolPanelOf.end()) {
    QWidget *panel = interactor->configurationWidget();
    if (panel)
      toolPanels->addWidget(panel); // the stack owns it from now on
    // A tool without a panel is stored as null, so it is asked only once and its box stays hidden.
    found = toolPanelOf.emplace(interactor, panel).first;
  }
  QAction *action = interactor->action();
  toolBox->setTitle(action ? action->text().remove('&') : QString());
  toolBox->setVisible(found->second != nullptr);
  if (found->second)
    toolPanels->setCurrentWidget(found->second);
}
