/*
 * Builds a graph from a node table and, if given, an edge table, in steps that each rely on the
 * one before. Both tables are parsed and described first, which finds the key columns and infers
 * the column types. Then each node row becomes a node, edge ends are looked up by key, and last
 * the properties are created and filled. Row order ties it all together: row r of a table belongs
 * to element r of the matching vector. A fault at any step returns null and drops the graph built
 * so far.
 */
#include "agreement/reference/CsvGraphReader.h"

#include "agreement/reference/CsvColumnType.h"
#include "agreement/reference/CsvTable.h"
#include "dovrel/core/io/FileBytes.h"
#include "agreement/reference/KeyIndex.h"

#include <cctype>
#include <charconv>
#include <map>

namespace dov::reference {

namespace {

struct Column {
  std::string name;
  // The position in the table is kept because the list of properties leaves out the key columns of
  // an edge table, so the two counts can differ.
  std::size_t index = 0;
  CsvColumnType::Kind kind = CsvColumnType::Empty;
};

// What the columns of one table mean: properties, and the key columns (id, or source and target).
struct TableLayout {
  std::vector<Column> properties;
  // The id column of a node table, which may be absent, or the source column of an edge table,
  // where describe() makes sure that both this and the target are set.
  std::optional<std::size_t> key;
  std::optional<std::size_t> target;
};

// Only the cell is turned to lower case, so lowerName must already be in it. The cast is needed
// because tolower() is undefined for negative values, which bytes above 127 can have as plain
// char.
bool isNamed(std::string_view cell, std::string_view lowerName) {
  if (cell.size() != lowerName.size())
    return false;
  for (std::size_t i = 0; i < cell.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(cell[i])) != lowerName[i])
      return false;
  return true;
}

// Returns false only for a second match, so "ID" beside "id" is a fault. A column that is absent
// leaves `found` empty, and the caller decides whether that matters. `found` must be empty on
// entry.
bool findKeyColumn(const CsvTable &table, std::string_view lowerName, const std::string &fileName,
                   std::optional<std::size_t> &found, GraphFileError *error) {
  for (std::size_t c = 0; c < table.columnCount(); ++c) {
    if (!isNamed(table.headerCell(c), lowerName))
      continue;
    if (found)
      return failGraphFile(error, fileName, table.headerLine(),
                           "two columns are named \"" + std::string(lowerName) + "\"");
    found = c;
  }
  return true;
}

bool describe(const CsvTable &table, bool edgeTable, const std::string &fileName,
              TableLayout &layout, GraphFileError *error) {
  if (edgeTable) {
    if (!findKeyColumn(table, "source", fileName, layout.key, error) ||
        !findKeyColumn(table, "target", fileName, layout.target, error))
      return false;
    if (!layout.key || !layout.target)
      return failGraphFile(error, fileName, table.headerLine(),
                           "the edge table needs a \"source\" and a \"target\" column");
  } else if (!findKeyColumn(table, "id", fileName, layout.key, error)) {
    return false;
  }
  std::map<std::string, std::size_t> seen;
  // A comma can be a decimal mark only if it does not separate the cells. fill() derives this flag
  // in the same way, and the two must agree, or a cell accepted here might not parse there.
  const bool decimalComma = table.separator() != ',';
  for (std::size_t c = 0; c < table.columnCount(); ++c) {
    std::string name(table.headerCell(c));
    // A blank header cell is named by its position, the third one "column 3". A header that really
    // says "column 3" then collides with it and is refused below.
    if (name.empty())
      name = "column " + std::to_string(c + 1);
    if (!seen.emplace(name, c).second)
      return failGraphFile(error, fileName, table.headerLine(),
                           "two columns are named " + quoteForMessage(name));
    // The id column of a node table is not skipped: it gives the keys and becomes a property as
    // well. The test of edgeTable comes first because the optionals may be empty for a node table.
    if (edgeTable && (c == *layout.key || c == *layout.target))
      continue;
    CsvColumnType type(decimalComma);
    for (std::size_t r = 0; r < table.rowCount(); ++r)
      type.add(table.cell(r, c));
    layout.properties.push_back({name, c, type.kind()});
  }
  return true;
}

// These overloads let fill() be written once for nodes and edges.
void setValue(IntegerProperty *p, node n, int v) { p->setNodeValue(n, v); }
void setValue(IntegerProperty *p, edge e, int v) { p->setEdgeValue(e, v); }
void setValue(DoubleProperty *p, node n, double v) { p->setNodeValue(n, v); }
void setValue(DoubleProperty *p, edge e, double v) { p->setEdgeValue(e, v); }
void setValue(BooleanProperty *p, node n, bool v) { p->setNodeValue(n, v); }
void setValue(BooleanProperty *p, edge e, bool v) { p->setEdgeValue(e, v); }
void setValue(StringProperty *p, node n, std::string_view v) { p->setNodeValue(n, std::string(v)); }
void setValue(StringProperty *p, edge e, std::string_view v) { p->setEdgeValue(e, std::string(v)); }

// Sets the property from the column's non-empty cells, element i taking row i. Every cell has been
// checked by the type inference, so each parses.
template <typename Element>
void fill(PropertyInterface *property, CsvColumnType::Kind kind, const CsvTable &table,
          std::size_t column, const std::vector<Element> &elements) {
  const bool decimalComma = table.separator() != ',';
  for (std::size_t r = 0; r < table.rowCount(); ++r) {
    const std::string_view cell = table.cell(r, column);
    if (cell.empty())
      continue;
    // The kind is the one merged over both tables, and the property was created from the same
    // kind, which is what the casts rely on. It can be wider than what this table alone would
    // need.
    switch (kind) {
    case CsvColumnType::Int: {
      int value = 0;
      CsvColumnType::parseInt(cell, value);
      setValue(static_cast<IntegerProperty *>(property), elements[r], value);
      break;
    }
    case CsvColumnType::Double: {
      double value = 0;
      CsvColumnType::parseDouble(cell, decimalComma, value);
      setValue(static_cast<DoubleProperty *>(property), elements[r], value);
      break;
    }
    case CsvColumnType::Bool: {
      bool value = false;
      CsvColumnType::parseBool(cell, value);
      setValue(static_cast<BooleanProperty *>(property), elements[r], value);
      break;
    }
    case CsvColumnType::Empty:
    case CsvColumnType::String:
      setValue(static_cast<StringProperty *>(property), elements[r], cell);
      break;
    }
  }
}

// Maps node keys to nodes: the id column's cells, or row numbers from 1 without one.
class NodeKeys {
public:
  // Keeps a pointer to `added`, so that vector must outlive this object unchanged. find() may be
  // called only after this has returned true.
  bool build(const CsvTable &nodes, const TableLayout &layout, const std::vector<node> &added,
             const std::string &fileName, GraphFileError *error) {
    column = layout.key;
    all = &added;
    if (!column)
      return true;
    byKey = std::make_unique<KeyIndex>(added.size());
    for (std::size_t r = 0; r < nodes.rowCount(); ++r) {
      const std::string_view key = nodes.cell(r, *column);
      if (key.empty())
        return failGraphFile(error, fileName, nodes.rowLine(r), "the node id is empty");
      // insert() returns the row that already holds the key, so one call both adds a key and
      // detects a duplicate, and the message can name the earlier line.
      const std::size_t first = byKey->insert(key, r);
      if (first != KeyIndex::none)
        return failGraphFile(error, fileName, nodes.rowLine(r),
                             "the node id " + quoteForMessage(key) + " is already used on line " +
                                 std::to_string(nodes.rowLine(first)));
    }
    return true;
  }

  // The node of a key, or an invalid node.
  node find(std::string_view key) const {
    if (column) {
      const std::size_t row = byKey->find(key);
      return row == KeyIndex::none ? node() : (*all)[row];
    }
    std::size_t row = 0;
    // Only digits pass: from_chars takes no blanks and no plus sign, and no minus for an unsigned
    // type. The pointer test refuses trailing text such as "3x". With five nodes "1" to "5" are
    // found, while "0" and "6" are not.
    const auto result = std::from_chars(key.data(), key.data() + key.size(), row);
    if (result.ec != std::errc() || result.ptr != key.data() + key.size() || row == 0 ||
        row > all->size())
      return node();
    return (*all)[row - 1];
  }

private:
  std::optional<std::size_t> column;
  const std::vector<node> *all = nullptr;
  std::unique_ptr<KeyIndex> byKey;
};

// Progress of one stage, mapped into [from, to] of the whole.
GraphFileProgress stage(const GraphFileProgress &progress, double from, double to) {
  // An absent callback stays absent. A wrapper around it would look usable and then call nothing.
  if (!progress)
    return {};
  // With from 0.4 and to 0.8, a stage that is half done reports 0.4 + 0.4 * 0.5 = 0.6. The return
  // value is passed on, so a stage can be cancelled.
  return [progress, from, to](double fraction) { return progress(from + (to - from) * fraction); };
}

} // namespace

std::unique_ptr<Graph> readCsvGraph(std::string_view nodesText, const std::string &nodesName,
                                    std::optional<std::string_view> edgesText,
                                    const std::string &edgesName, GraphFileError *error,
                                    const GraphFileProgress &progress) {
  // Parsing takes the first 0.8 of the progress: one table gets all of it, two tables get 0 to 0.4
  // and 0.4 to 0.8.
  const double parsed = edgesText ? 0.4 : 0.8;
  CsvTable nodeTable, edgeTable;
  TableLayout nodeLayout, edgeLayout;
  if (!nodeTable.parse(nodesText, nodesName, error, stage(progress, 0, parsed)) ||
      !describe(nodeTable, false, nodesName, nodeLayout, error))
    return nullptr;
  if (edgesText && (!edgeTable.parse(*edgesText, edgesName, error, stage(progress, parsed, 0.8)) ||
                    !describe(edgeTable, true, edgesName, edgeLayout, error)))
    return nullptr;

  // One property per name, of a type that holds the cells of both tables.
  std::map<std::string, CsvColumnType::Kind> kinds;
  for (const TableLayout *layout : {&nodeLayout, &edgeLayout})
    for (const Column &column : layout->properties) {
      // Names are unique within a table, so a name that is already here comes from the other
      // table, and the kind is widened to hold both.
      auto [at, inserted] = kinds.emplace(column.name, column.kind);
      if (!inserted)
        at->second = CsvColumnType::common(at->second, column.kind);
    }

  auto graph = std::make_unique<Graph>();
  const std::vector<node> nodes = graph->addNodes(unsigned(nodeTable.rowCount()));
  NodeKeys keys;
  // Done even without an edge table, since this is also the step that refuses empty and repeated
  // ids.
  if (!keys.build(nodeTable, nodeLayout, nodes, nodesName, error))
    return nullptr;
  std::vector<edge> edges;
  if (edgesText) {
    edges.reserve(edgeTable.rowCount());
    for (std::size_t r = 0; r < edgeTable.rowCount(); ++r) {
      const std::string_view endKeys[2] = {edgeTable.cell(r, *edgeLayout.key),
                                           edgeTable.cell(r, *edgeLayout.target)};
      node ends[2];
      for (int i = 0; i < 2; ++i) {
        ends[i] = keys.find(endKeys[i]);
        if (!ends[i].isValid()) {
          failGraphFile(error, edgesName, edgeTable.rowLine(r),
                        std::string(i == 0 ? "the source " : "the target ") +
                            quoteForMessage(endKeys[i]) + " is not the id of any node in " +
                            nodesName);
          return nullptr;
        }
      }
      // Every row either adds an edge or ends the reading, so edges[r] belongs to row r, as fill()
      // expects.
      edges.push_back(graph->addEdge(ends[0], ends[1]));
    }
  }
  // The last point at which the caller can cancel; the result of the final call is ignored.
  if (progress && !progress(0.9)) {
    cancelGraphFile(error, nodesName);
    return nullptr;
  }

  std::map<std::string, PropertyInterface *> properties;
  for (const auto &[name, kind] : kinds)
    properties[name] = graph->addPropertyOfType(CsvColumnType::typeName(kind), name);
  for (const Column &column : nodeLayout.properties)
    fill(properties[column.name], kinds[column.name], nodeTable, column.index, nodes);
  for (const Column &column : edgeLayout.properties)
    fill(properties[column.name], kinds[column.name], edgeTable, column.index, edges);
  if (progress)
    progress(1);
  return graph;
}

std::unique_ptr<Graph> readCsvGraph(const std::string &nodesPath, const std::string &edgesPath,
                                    GraphFileError *error, const GraphFileProgress &progress) {
  // These objects must live until the reading is done, because the tables are passed on as views
  // of their bytes.
  FileBytes nodes, edges;
  std::string message;
  if (!nodes.open(nodesPath, &message)) {
    failGraphFile(error, nodesPath, 0, "the file " + message);
    return nullptr;
  }
  if (edgesPath.empty())
    return readCsvGraph(nodes.bytes(), nodesPath, std::nullopt, std::string(), error, progress);
  if (!edges.open(edgesPath, &message)) {
    failGraphFile(error, edgesPath, 0, "the file " + message);
    return nullptr;
  }
  return readCsvGraph(nodes.bytes(), nodesPath, edges.bytes(), edgesPath, error, progress);
}

} // namespace dov::reference
