#ifndef DOVREL_GUI_INTERACTORCOMPOSITE_H
#define DOVREL_GUI_INTERACTORCOMPOSITE_H

#include "dovrel/gui/Interactor.h"

#include <QIcon>
#include <QList>
#include <QPointer>

namespace dov {

class InteractorComponent;

// An interactor made of components. Installing it installs every component, in the order they
// were appended, as an event filter on the target, so that (Qt running the most recently
// installed filter first) the last component appended sees each event first.
//
// The tool-bar action is made on first use: plug-ins are created once while their library loads,
// possibly before the application object exists, when no icon can be read yet.
class InteractorComposite : public Interactor {
  Q_OBJECT
public:
  explicit InteractorComposite(const QIcon &icon, const QString &text = QString());
  // The icon is read from `iconPath` (a resource path) when the action is first asked for.
  InteractorComposite(const QString &iconPath, const QString &text);
  ~InteractorComposite() override;

  QAction *action() const override;
  View *view() const override { return currentView; }
  QCursor cursor() const override { return QCursor(); }
  QWidget *configurationWidget() const override { return nullptr; }

  // The composite owns its components.
  void push_back(InteractorComponent *component);
  void push_front(InteractorComponent *component);
  const QList<InteractorComponent *> &components() const { return parts; }
  QObject *installedOn() const { return target; }

public slots:
  void setView(dov::View *view) override;
  void install(QObject *target) override;
  void uninstall() override;
  void undoIsDone() override {}

private:
  QIcon icon;
  QString iconPath;
  QString text;
  mutable QAction *compositeAction = nullptr;
  View *currentView = nullptr;
  QPointer<QObject> target;
  QList<InteractorComponent *> parts;
};

} // namespace dov

#endif
