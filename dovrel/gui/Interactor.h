#ifndef DOVREL_GUI_INTERACTOR_H
#define DOVREL_GUI_INTERACTOR_H

#include "dovrel/core/plugin/Plugin.h"

#include <QCursor>
#include <QObject>

class QAction;
class QWidget;

namespace dov {

class View;

// A tool the user works with inside a view. The host offers the interactors compatible with a
// view in its tool bar (by priority, highest first), constructs them, gives them the view, and
// installs the current one on the view's widget.
class Interactor : public QObject, public Plugin {
  Q_OBJECT
public:
  std::string category() const override { return "Interactor"; }
  std::string icon() const override { return ":/dovrel/gui/icons/32/plugin_interactor.png"; }

  virtual bool isCompatible(const std::string &viewName) const = 0;
  // Panel shown beside the view while the interactor is current: a new widget owned by the
  // caller, or null.
  virtual QWidget *configurationWidget() const = 0;
  virtual unsigned int priority() const { return 0; }
  // The tool-bar action; owned by the interactor.
  virtual QAction *action() const = 0;
  virtual View *view() const = 0;
  virtual QCursor cursor() const = 0;
  // Builds what the interactor needs once it has been chosen for a view.
  virtual void construct() = 0;

public slots:
  virtual void setView(dov::View *view) = 0;
  // Starts receiving the events of `target` (the view's widget); null uninstalls.
  virtual void install(QObject *target) = 0;
  virtual void uninstall() = 0;
  virtual void undoIsDone() = 0;
};

} // namespace dov

#endif
