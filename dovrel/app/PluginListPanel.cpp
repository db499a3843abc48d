/*
 * Fills a tree with plug-ins under category headings and with failed libraries under a heading of
 * their own, and describes the current item in a label below. Items carry an index, not the data:
 * it leads into the panel's own copies of the two lists, and the role it is stored under tells a
 * plug-in from a failure. Headings carry neither role. Selecting by hand or through selectPlugin
 * takes the same path, the tree's signal to showDetails.
 */
#include "dovrel/app/PluginListPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item data: the index of the plug-in or failure an item stands for.
constexpr int pluginRole = Qt::UserRole;
constexpr int failureRole = Qt::UserRole + 1;

// Needed for text that goes into the rich text labels: a name such as "A<B" is shown as written
// instead of being read as the start of a tag.
QString html(const std::string &text) { return QString::fromStdString(text).toHtmlEscaped(); }

} // namespace

PluginListPanel::PluginListPanel(QWidget *parent)
    : QWidget(parent), tree(new QTreeWidget(this)), details(new QLabel(this)),
      folders(new QLabel(this)) {
  tree->setHeaderLabels({tr("Plug-in"), tr("Group"), tr("Release")});
  tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  tree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // Left on, this would stretch the last column whatever its resize mode, against the fit to
  // contents set above.
  tree->header()->setStretchLastSection(false);
  // Both are built of escaped text.
  details->setTextFormat(Qt::RichText);
  folders->setTextFormat(Qt::RichText);
  details->setWordWrap(true);
  details->setTextInteractionFlags(Qt::TextSelectableByMouse);
  details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  folders->setWordWrap(true);
  folders->setTextInteractionFlags(Qt::TextSelectableByMouse);
  folders->setEnabled(false);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(tree, 1);
  layout->addWidget(details);
  layout->addWidget(folders);
  // The current item may be null, as when the tree is emptied; showDetails accepts that.
  connect(tree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem *current) { showDetails(current); });
}

void PluginListPanel::showPlugins(const std::vector<dov::PluginInformation> &plugins,
                                  const std::vector<dov::PluginError> &failures,
                                  const QStringList &searched) {
  tree->clear();
  QMap<QString, QTreeWidgetItem *> categories; // sorted by name
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    const QString category = QString::fromStdString(plugins[i].category);
    // A reference into the map: a new category starts as null, and assigning to it stores the
    // heading, so later plug-ins of that category join the same one.
    QTreeWidgetItem *&parent = categories[category];
    if (!parent)
      parent = new QTreeWidgetItem(QStringList{category});
    auto *item = new QTreeWidgetItem(parent, QStringList{QString::fromStdString(plugins[i].name),
                                                         QString::fromStdString(plugins[i].group),
                                                         QString::fromStdString(plugins[i].release)});
    item->setData(0, pluginRole, QVariant::fromValue(i));
  }
  // The counts are known only after all plug-ins are placed: three in "Layout" make the heading
  // "Layout (3)".
  for (QTreeWidgetItem *category : categories) {
    category->setText(0, tr("%1 (%2)").arg(category->text(0)).arg(category->childCount()));
    tree->addTopLevelItem(category);
  }
  if (plugins.empty())
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{tr("No plug-in is loaded")}));

  if (!failures.empty()) {
    auto *failed = new QTreeWidgetItem(QStringList{tr("Failed to load (%1)").arg(failures.size())});
    failed->setForeground(0, QColor(0xb0, 0x00, 0x20));
    for (std::size_t i = 0; i < failures.size(); ++i) {
      // Only the file name is listed; the full path appears in the details. A failure without a
      // file becomes "(program)".
      const QString file = QFileInfo(QString::fromStdString(failures[i].file)).fileName();
      auto *item = new QTreeWidgetItem(failed, QStringList{file.isEmpty() ? tr("(program)") : file});
      // Tool tips that look like rich text are taken as such.
      item->setToolTip(0, Qt::convertFromPlainText(QString::fromStdString(failures[i].reason)));
      item->setData(0, failureRole, QVariant::fromValue(i));
    }
    tree->addTopLevelItem(failed);
  }
  tree->expandAll();
  // Stored before showDetails is called below, because it reads these copies and not the
  // arguments. They must match the indexes held by the items.
  pluginsShown = plugins;
  failuresShown = failures;

  QStringList listed;
  for (const QString &folder : searched)
    listed << (QDir(folder).exists() ? folder.toHtmlEscaped()
                                     : tr("%1 (absent)").arg(folder.toHtmlEscaped()));
  folders->setText(tr("Plug-in folders: %1").arg(listed.join(QStringLiteral(", "))));
  // With no item the label shows the failures, or the hint to select a plug-in when there are
  // none.
  showDetails(nullptr);
}

// The search covers the first column at all depths, so headings and failed libraries can match the
// name as well; only an item with a plug-in index counts. When several plug-ins share the name,
// the first one found is selected.
bool PluginListPanel::selectPlugin(const QString &name) {
  const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  for (QTreeWidgetItem *item : found)
    if (item->data(0, pluginRole).isValid()) {
      tree->setCurrentItem(item);
      return true;
    }
  return false;
}

void PluginListPanel::showDetails(QTreeWidgetItem *item) {
  const QVariant plugin = item ? item->data(0, pluginRole) : QVariant();
  const QVariant failure = item ? item->data(0, failureRole) : QVariant();
  if (plugin.isValid()) {
    const dov::PluginInformation &p = pluginsShown[plugin.value<std::size_t>()];
    // All seven values go into one arg call, which fills the markers in a single pass, so a
    // description that itself contains "%2" stays as it is.
    details->setText(
        tr("<b>%1</b><br>%2<br>by %3, %4<br>release %5 for Dovrel %6<br>%7")
            .arg(html(p.name), html(p.info), html(p.author), html(p.date), html(p.release),
                 html(p.dovrelRelease),
                 p.library.empty() ? tr("built into the program")
                                   : tr("from %1").arg(html(p.library))));
  } else if (failure.isValid()) {
    const dov::PluginError &e = failuresShown[failure.value<std::size_t>()];
    details->setText(tr("<b>%1</b><br>%2")
                         .arg(e.file.empty() ? tr("A plug-in built into the program") : html(e.file),
                              html(e.reason)));
  } else if (!failuresShown.empty()) {
    // Reached for headings as well as for no item, so the reasons stay readable until a single
    // plug-in or failure is selected.
    QStringList lines;
    for (const dov::PluginError &e : failuresShown)
      lines << tr("<b>%1</b>: %2")
                   .arg(e.file.empty() ? tr("(program)")
                                       : QFileInfo(QString::fromStdString(e.file)).fileName()
                                             .toHtmlEscaped(),
                        html(e.reason));
    details->setText(lines.join(QStringLiteral("<br>")));
  } else {
    details->setText(tr("Select a plug-in to see its information."));
  }
}
