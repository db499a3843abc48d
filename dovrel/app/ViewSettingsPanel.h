#ifndef DOVREL_APP_VIEWSETTINGSPANEL_H
#define DOVREL_APP_VIEWSETTINGSPANEL_H

#include <QList>
#include <QPointer>
#include <QWidget>

#include <map>

class QGroupBox;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace dov {
class Interactor;
class View;
} // namespace dov

// The side panel of one view: the view's configuration widgets as tabs with an "Apply" button,
// and the panel of the current tool beneath. The configuration widgets stay the view's: they are
// taken out of the panel before it goes, so that the view deletes them. The tool panels are the
// host's (an interactor hands a new one to each caller).
class ViewSettingsPanel : public QWidget {
  Q_OBJECT
public:
  explicit ViewSettingsPanel(dov::View *view, QWidget *parent = nullptr);
  ~ViewSettingsPanel() override;

  // Gives the view's widgets back to it, unparented; call before the view is deleted.
  void releaseViewWidgets();
  // The view's widgets not deleted with the view: nobody else would delete them.
  void deleteLeftOverViewWidgets();

  void showTool(dov::Interactor *interactor);

  QTabWidget *tabs() const { return pages; }
  QPushButton *applyButton() const { return apply; }

private:
  QTabWidget *pages;
  QPushButton *apply;
  QGroupBox *toolBox;
  QStackedWidget *toolPanels;
  QList<QPointer<QWidget>> viewWidgets;
  std::map<dov::Interactor *, QWidget *> toolPanelOf;
};

#endif
