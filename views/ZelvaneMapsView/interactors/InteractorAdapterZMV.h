#ifndef ZELVANEMAPSVIEW_INTERACTORADAPTERZMV_H
#define ZELVANEMAPSVIEW_INTERACTORADAPTERZMV_H

#include "dovrel/gui/Interactor.h"

#include <string>

// Offers one of the framework's standard interactors in the geographic view: the adapter is
// compatible with that view only and hands every interactor operation to an instance of the
// standard interactor, made on first use by plug-in name, which then does all the work on the
// view's OpenGL widget. The adapter owns that instance.
//
// When the framework has no interactor of that name the adapter stays harmless: it has no action,
// view, panel or group, priority 0, and the other operations do nothing; the lookup is tried again
// on every use.
class InteractorAdapterZMV : public dov::Interactor {
  Q_OBJECT
public:
  explicit InteractorAdapterZMV(std::string wrappedName);
  ~InteractorAdapterZMV() override;

  // The wrapped interactor, created at the first call; null while the framework has none of the
  // wrapped name.
  dov::Interactor *getComponent() const;

  bool isCompatible(const std::string &viewName) const override;
  QWidget *configurationWidget() const override;
  unsigned int priority() const override;
  QAction *action() const override;
  dov::View *view() const override;
  QCursor cursor() const override;
  void construct() override;

  std::string author() const override { return "Dovrel Team"; }
  std::string date() const override { return "02/04/09"; }
  std::string release() const override { return "1.0"; }
  std::string dovrelRelease() const override { return "4.0.0"; }
  std::string group() const override;

public slots:
  void setView(dov::View *view) override;
  void install(QObject *target) override;
  void uninstall() override;
  void undoIsDone() override;

private:
  const std::string wrappedName;
  mutable dov::Interactor *_component;
};

#endif
