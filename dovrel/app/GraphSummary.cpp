/*
 * Fills one panel in three alternative ways: an open graph, a failed file, or no graph. The three
 * show methods set the title and the message line, and showFacts() then switches the fact rows and
 * the property table together. The constructor builds the widgets and ends in showNothing(), so
 * the panel has a defined content before the first graph arrives.
 */
#include "dovrel/app/GraphSummary.h"

#include "dovrel/core/Graph.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// File names and the reasons files failed, as written.
QLabel *selectableLabel(QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

} // namespace

// facts has to be initialised before the labels that take it as parent, so its place in the class
// declaration matters.
GraphSummary::GraphSummary(QWidget *parent)
    : QWidget(parent), title(selectableLabel(this)), message(selectableLabel(this)),
      facts(new QWidget(this)), file(selectableLabel(facts)), nodes(selectableLabel(facts)),
      edges(selectableLabel(facts)), propertyCount(selectableLabel(facts)),
      properties(new QTreeWidget(this)) {
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  titleFont.setBold(true);
  title->setFont(titleFont);
  message->setWordWrap(true);

  file->setWordWrap(true);
  auto *form = new QFormLayout(facts);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(tr("File:"), file);
  form->addRow(tr("Nodes:"), nodes);
  form->addRow(tr("Edges:"), edges);
  form->addRow(tr("Properties:"), propertyCount);

  properties->setHeaderLabels({tr("Property"), tr("Type")});
  properties->setRootIsDecorated(false);
  properties->setSortingEnabled(true);
  properties->sortByColumn(0, Qt::AscendingOrder);
  properties->header()->setSectionResizeMode(0, QHeaderView::Stretch);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(message);
  layout->addWidget(facts);
  // The stretch of 1 gives the table the spare height; with the table hidden the stretch below
  // takes it, keeping the text at the top.
  layout->addWidget(properties, 1);
  layout->addStretch();
  showNothing();
}

void GraphSummary::showGraph(const dov::Graph &graph, const QString &path) {
  const QLocale locale;
  const std::vector<std::string> names = graph.getProperties();
  title->setText(QFileInfo(path).fileName());
  file->setText(QFileInfo(path).absoluteFilePath());
  nodes->setText(locale.toString(graph.numberOfNodes()));
  edges->setText(locale.toString(graph.numberOfEdges()));
  propertyCount->setText(locale.toString(qulonglong(names.size())));
  // This also runs again after a save, so the rows of the earlier listing go first.
  properties->clear();
  for (const std::string &name : names) {
    // The parent argument both inserts the row and hands it to the tree to own.
    auto *item = new QTreeWidgetItem(properties);
    item->setText(0, QString::fromStdString(name));
    item->setText(1, QString::fromStdString(graph.getProperty(name)->getTypename()));
  }
  message->hide();
  showFacts(true);
}

void GraphSummary::showFailure(const QString &path, const QString &text) {
  title->setText(tr("Could not open %1").arg(QFileInfo(path).fileName()));
  message->setText(text);
  message->setStyleSheet(QStringLiteral("color: #b00020;"));
  message->show();
  showFacts(false);
}

void GraphSummary::showNothing() {
  title->setText(tr("No graph is open"));
  message->setText(
      tr("Open a GraphML or CSV file with File ▸ Open…, or name it on the command line."));
  // Drops the red that showFailure() may have set.
  message->setStyleSheet(QString());
  message->show();
  showFacts(false);
}

void GraphSummary::showFacts(bool shown) {
  facts->setVisible(shown);
  properties->setVisible(shown);
  if (!shown)
    properties->clear();
}
