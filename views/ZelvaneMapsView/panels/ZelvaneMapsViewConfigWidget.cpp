/*
 * Holds the view's options in the form's widgets and converts them to and from a state record. The
 * widgets are the only store of the options; the two extra fields just record which polygon source
 * and file were last reported as changed. Loading a state or browsing for a file therefore reloads
 * nothing by itself: the difference shows when polyOptionsChanged() is next called. That call
 * consumes the change, so one caller should act on its result.
 */
#include "views/ZelvaneMapsView/panels/ZelvaneMapsViewConfigWidget.h"

#include "dovrel/gui/UserMessages.h"

#include <QFileDialog>

#include "views/ZelvaneMapsView/resources/ZelvaneMapViewResource.h"

namespace {

// Where OpenStreetMap .poly outlines of countries and regions can be downloaded.
const char *const polyDownloadSite = "https://download.geofabrik.de/";

// Asks for an existing file; a cancelled dialog keeps the current name, so that a choice already
// made is not lost.
void browseInto(QLineEdit *field, const QString &caption, const QString &filter) {
  const QString fileName = QFileDialog::getOpenFileName(nullptr, caption, QStringLiteral("./"),
                                                        filter, nullptr,
                                                        QFileDialog::DontUseNativeDialog);
  if (!fileName.isEmpty())
    field->setText(fileName);
}

} // namespace

// None is never returned by polyFileType(), so the first polyOptionsChanged() always reports a
// change and the initial map gets loaded.
ZelvaneMapsViewConfigWidget::ZelvaneMapsViewConfigWidget(QWidget *parent)
    : QWidget(parent), _oldPolyFileType(None) {
  // The help buttons' icon is read while the form is built.
  dov::initZelvaneMapViewResource();
  setupUi(this);
}

bool ZelvaneMapsViewConfigWidget::useSharedLayoutProperty() const {
  return layoutCheckBox->isChecked();
}

bool ZelvaneMapsViewConfigWidget::useSharedSizeProperty() const {
  return sizeCheckBox->isChecked();
}

bool ZelvaneMapsViewConfigWidget::useSharedShapeProperty() const {
  return shapeCheckBox->isChecked();
}

bool ZelvaneMapsViewConfigWidget::greatCircleEdges() const {
  return greatCircleCheckBox->isChecked();
}

// Although const, this also updates the map-to-polygon button: it is disabled first and enabled
// again only in the .poly branch. Callers such as state() and polyOptionsChanged() refresh the
// button as a side effect. With no radio button checked the answer is Default.
ZelvaneMapsViewConfigWidget::PolyFileType ZelvaneMapsViewConfigWidget::polyFileType() const {
  mapToPolygon->setEnabled(false);
  if (useDefaultShape->isChecked())
    return Default;
  if (useCsvFile->isChecked())
    return CsvFile;
  if (usePolyFile->isChecked()) {
    mapToPolygon->setEnabled(true);
    return PolyFile;
  }
  return Default;
}

void ZelvaneMapsViewConfigWidget::setPolyFileType(const PolyFileType &type) {
  mapToPolygon->setEnabled(false);
  switch (type) {
  case Default:
    useDefaultShape->setChecked(true);
    break;
  case CsvFile:
    useCsvFile->setChecked(true);
    break;
  case PolyFile:
    usePolyFile->setChecked(true);
    mapToPolygon->setEnabled(true);
    break;
  default:
    break;
  }
}

QString ZelvaneMapsViewConfigWidget::getCsvFile() const { return csvFile->text(); }

QString ZelvaneMapsViewConfigWidget::getPolyFile() const { return polyFile->text(); }

// Default has no file, hence the empty name.
QString ZelvaneMapsViewConfigWidget::selectedFileName(PolyFileType type) const {
  switch (type) {
  case CsvFile:
    return csvFile->text();
  case PolyFile:
    return polyFile->text();
  default:
    return QString();
  }
}

// Example: with CsvFile and "a.txt" the first call returns true and the next false; after editing
// the name to "b.txt" it returns true once more. Switching to Default then returns true and
// records an empty name, so later edits of either file field go unreported while Default stays
// selected.
bool ZelvaneMapsViewConfigWidget::polyOptionsChanged() {
  const PolyFileType type = polyFileType();
  const std::string fileName = selectedFileName(type).toStdString();
  // A new source records its file name too; otherwise the next call would report the same switch a
  // second time.
  if (type != _oldPolyFileType) {
    _oldPolyFileType = type;
    _oldFileLoaded = fileName;
    return true;
  }
  if (type != Default && fileName != _oldFileLoaded) {
    _oldFileLoaded = fileName;
    return true;
  }
  return false;
}

dov::DataSet ZelvaneMapsViewConfigWidget::state() const {
  dov::DataSet data;
  data.set("polyFileType", static_cast<int>(polyFileType()));
  data.set("csvFileName", csvFile->text().toStdString());
  data.set("polyFileName", polyFile->text().toStdString());
  data.set("useSharedLayout", useSharedLayoutProperty());
  data.set("useSharedSize", useSharedSizeProperty());
  data.set("useSharedShape", useSharedShapeProperty());
  data.set("greatCircleEdges", greatCircleEdges());
  return data;
}

// Leaves the recorded source and file alone, so that a restored choice differing from them is
// still reported by polyOptionsChanged().
void ZelvaneMapsViewConfigWidget::setState(const dov::DataSet &dataSet) {
  int type = 0;
  if (dataSet.get("polyFileType", type))
    setPolyFileType(static_cast<PolyFileType>(type));
  std::string fileName;
  if (dataSet.get("csvFileName", fileName))
    csvFile->setText(QString::fromStdString(fileName));
  if (dataSet.get("polyFileName", fileName))
    polyFile->setText(QString::fromStdString(fileName));
  // Shared by three keys, but read only after its own lookup succeeded, so one key's value cannot
  // reach another's checkbox.
  bool checked = false;
  if (dataSet.get("useSharedLayout", checked))
    layoutCheckBox->setChecked(checked);
  if (dataSet.get("useSharedSize", checked))
    sizeCheckBox->setChecked(checked);
  if (dataSet.get("useSharedShape", checked))
    shapeCheckBox->setChecked(checked);
  bool greatCircles = false;
  // The lookup runs before the value is read; a missing key and a stored false both untick the
  // box.
  greatCircleCheckBox->setChecked(dataSet.get("greatCircleEdges", greatCircles) && greatCircles);
}

// Both browse slots change only a text field; the new name counts once its source is the selected
// one.
void ZelvaneMapsViewConfigWidget::openCsvFileBrowser() {
  browseInto(csvFile, tr("Open csv file"), tr("cvs file (*.*)"));
}

void ZelvaneMapsViewConfigWidget::openPolyFileBrowser() {
  browseInto(polyFile, tr("Open .poly file"), tr("Poly file (*.poly)"));
}

void ZelvaneMapsViewConfigWidget::openCsvHelp() {
  dov::showUserMessage(dov::MessageKind::Information, tr("Map csv file format"),
                       tr("A csv map file holds one line per polygon vertex.\n"
                          "Each line has three fields separated by tabs:\n"
                          "the polygon id, the latitude and the longitude,\n"
                          "both in radians.\n"
                          "Consecutive lines with the same id form one outline;\n"
                          "a line holding only an id starts a new outline."));
}

void ZelvaneMapsViewConfigWidget::openPolyHelp() {
  dov::showUserMessage(dov::MessageKind::Information, tr("Map poly files"),
                       tr(".poly files format are an open street map format.\n"
                          "You can donwload .poly file on :\n") +
                           QLatin1String(polyDownloadSite));
}

void ZelvaneMapsViewConfigWidget::mapToPolygonSlot() { emit mapToPolygonSignal(); }
