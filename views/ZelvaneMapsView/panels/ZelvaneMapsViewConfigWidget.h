#ifndef ZELVANEMAPSVIEW_ZELVANEMAPSVIEWCONFIGWIDGET_H
#define ZELVANEMAPSVIEW_ZELVANEMAPSVIEWCONFIGWIDGET_H

#include <QWidget>

#include <string>

#include "dovrel/core/DataSet.h"
#include "ui_ZelvaneMapsViewConfigWidget.h"

// The view's options panel: whether the view draws with the graph's shared layout, size and shape
// properties, whether edges follow great circles, which polygon map the polygon mode shows, and
// the map-to-polygon command. It remembers which polygon source the view last took into account,
// so that the view reloads the polygon map only when the source or its file really changed.
class ZelvaneMapsViewConfigWidget : public QWidget, public Ui::ZelvaneMapsViewConfigWidgetData {
  Q_OBJECT
public:
  // A fixed underlying type, so that any integer read back from a state record is a valid value.
  enum PolyFileType : int { None = -1, Default = 0, CsvFile = 1, PolyFile = 2 };
  Q_ENUM(PolyFileType)

  explicit ZelvaneMapsViewConfigWidget(QWidget *parent = nullptr);

  bool useSharedLayoutProperty() const;
  bool useSharedSizeProperty() const;
  bool useSharedShapeProperty() const;
  // Whether edges are drawn along great circles on the web map and the polygon map.
  bool greatCircleEdges() const;

  // The selected polygon source; leaves "Map to polygon" enabled exactly when it is the .poly
  // file.
  PolyFileType polyFileType() const;
  // Selects a source; values other than the three sources leave the radio buttons as they are.
  void setPolyFileType(const PolyFileType &type);
  QString getCsvFile() const;
  QString getPolyFile() const;
  // Whether the source or its file differ from what the last call recorded; records the current
  // ones. The file field of a source that is not selected does not count.
  bool polyOptionsChanged();

  dov::DataSet state() const;
  // Keys absent from the record leave their widgets as they are, except the great-circle option,
  // which records made before it existed leave off.
  void setState(const dov::DataSet &dataSet);

public slots:
  void openCsvFileBrowser();
  void openPolyFileBrowser();
  void openCsvHelp();
  void openPolyHelp();
  void mapToPolygonSlot();

signals:
  void mapToPolygonSignal();

private:
  QString selectedFileName(PolyFileType type) const;

  PolyFileType _oldPolyFileType;
  // UTF-8, so that two non-ASCII file names never compare equal.
  std::string _oldFileLoaded;
};

#endif
