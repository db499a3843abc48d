#include "dovrel/core/io/CsvGraphReader.h"

#include "dovrel/core/io/CsvColumnType.h"
#include "dovrel/core/io/CsvTable.h"
#include "dovrel/core/io/FileBytes.h"
#include "dovrel/core/io/CsvNodeKeys.h"

#include <atomic>
#include <cctype>
#include <functional>
#include <chrono>
#include <future>
#include <charconv>
#include <map>

namespace dov {

namespace {

struct Column {
  std::string name;
  std::size_t index = 0;
  CsvColumnType::Kind kind = CsvColumnType::Empty;
  // The numbers of an int or double column, as read to find its type.
  std::vector<int> ints;
  std::vector<double> doubles;
};

// What the columns of one table mean: properties, and the key columns (id, or source and target).
struct TableLayout {
  std::vector<Column> properties;
  std::optional<std::size_t> key;
  std::optional<std::size_t> target;
};

bool isNamed(std::string_view cell, std::string_view lowerName) {
  if (cell.size() != lowerName.size())
    return false;
  for (std::size_t i = 0; i < cell.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(cell[i])) != lowerName[i])
      return false;
  return true;
}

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

// Finds each column's type; the columns of a large table each on a core of its own.
void inferTypes(const CsvTable &table, std::vector<Column> &columns) {
  const auto infer = [&table](Column &column) {
    CsvColumnType type(table.separator() != ',', table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r)
      type.add(table.cell(r, column.index));
    column.kind = type.kind();
    column.ints = type.takeInts();
    column.doubles = type.takeDoubles();
  };
  constexpr std::size_t kCellsWorthAThread = std::size_t(1) << 18;
  if (columns.size() < 2 || table.rowCount() * columns.size() < kCellsWorthAThread) {
    for (Column &column : columns)
      infer(column);
    return;
  }
  std::vector<std::future<void>> work;
  for (Column &column : columns)
    work.push_back(std::async(std::launch::async, infer, std::ref(column)));
  for (std::future<void> &done : work)
    done.get();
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
  for (std::size_t c = 0; c < table.columnCount(); ++c) {
    std::string name(table.headerCell(c));
    if (name.empty())
      name = "column " + std::to_string(c + 1);
    if (!seen.emplace(name, c).second)
      return failGraphFile(error, fileName, table.headerLine(),
                           "two columns are named " + quoteForMessage(name));
    if (edgeTable && (c == *layout.key || c == *layout.target))
      continue;
    layout.properties.push_back({name, c, CsvColumnType::Empty, {}, {}});
  }
  inferTypes(table, layout.properties);
  return true;
}

template <typename Property>
void setValues(Property *property, const std::vector<node> &nodes,
               std::vector<typename Property::NodeValue> values) {
  property->setNodeValues(nodes, std::move(values));
}
template <typename Property>
void setValues(Property *property, const std::vector<edge> &edges,
               std::vector<typename Property::EdgeValue> values) {
  property->setEdgeValues(edges, std::move(values));
}

// The column's values by row, read with `parse`; an empty cell gives the type's default value,
// which a new property holds anyway.
template <typename Value, typename Parse>
std::vector<Value> columnValues(const CsvTable &table, std::size_t column, Parse parse) {
  std::vector<Value> values(table.rowCount());
  for (std::size_t r = 0; r < table.rowCount(); ++r) {
    const std::string_view cell = table.cell(r, column);
    Value value{};
    if (!cell.empty() && parse(cell, value))
      values[r] = std::move(value);
  }
  return values;
}

// Sets the property from the column, element i taking row i, all at once: numbers as they were
// read to find the column's type (a column of ints has their doubles as well), other values from
// the cells, which all parse.
template <typename Element>
void fill(PropertyInterface *property, CsvColumnType::Kind kind, const CsvTable &table,
          Column &column, const std::vector<Element> &elements) {
  switch (kind) {
  case CsvColumnType::Int:
    setValues(static_cast<IntegerProperty *>(property), elements, std::move(column.ints));
    break;
  case CsvColumnType::Double:
    setValues(static_cast<DoubleProperty *>(property), elements, std::move(column.doubles));
    break;
  case CsvColumnType::Bool:
    setValues(static_cast<BooleanProperty *>(property), elements,
              columnValues<bool>(table, column.index, CsvColumnType::parseBool));
    break;
  case CsvColumnType::Empty:
  case CsvColumnType::String:
    setValues(static_cast<StringProperty *>(property), elements,
              columnValues<std::string>(table, column.index,
                                        [](std::string_view cell, std::string &value) {
                                          value = cell;
                                          return true;
                                        }));
    break;
  }
}

// Splits and types an edge table on another core while the caller reads the node table; its
// progress and cancellation go through the caller's thread.
class EdgeTableWork {
public:
  EdgeTableWork(std::string_view text, const std::string &fileName, CsvTable &table,
                TableLayout &layout)
      : fileName(fileName), done(std::async(policyFor(text), [this, text, &table, &layout] {
          const GraphFileProgress heard = [this](double reached) {
            fraction = reached;
            return !stopped;
          };
          return table.parse(text, this->fileName, &error, heard) &&
                 describe(table, true, this->fileName, layout, &error);
        })) {}
  EdgeTableWork(const EdgeTableWork &) = delete;
  EdgeTableWork &operator=(const EdgeTableWork &) = delete;
  ~EdgeTableWork() {
    stopped = true;
    if (done.valid() && done.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
      done.wait();
  }

  // Waits for the table, telling `progress` how far it is within [from, to]; false, with
  // `callerError` filled, for a fault in the table or a cancellation.
  bool finish(const GraphFileProgress &progress, double from, double to,
              GraphFileError *callerError) {
    if (done.wait_for(std::chrono::seconds(0)) == std::future_status::deferred)
      return result(callerError);
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
      if (progress && !progress(from + (to - from) * fraction)) {
        stopped = true;
        done.wait();
        return cancelGraphFile(callerError, fileName);
      }
    return result(callerError);
  }

private:
  // A small table is read when it is needed, in the caller's thread: a thread costs more.
  static std::launch policyFor(std::string_view text) {
    return text.size() < (std::size_t(1) << 20) ? std::launch::deferred : std::launch::async;
  }

  bool result(GraphFileError *callerError) {
    if (done.get())
      return true;
    if (callerError)
      *callerError = error;
    return false;
  }

  const std::string &fileName;
  std::atomic<bool> stopped{false};
  std::atomic<double> fraction{0};
  GraphFileError error;
  // Last, so that the work starts once everything it uses is there.
  std::future<bool> done;
};

// Progress of one stage, mapped into [from, to] of the whole.
GraphFileProgress stage(const GraphFileProgress &progress, double from, double to) {
  if (!progress)
    return {};
  return [progress, from, to](double fraction) { return progress(from + (to - from) * fraction); };
}

} // namespace

std::unique_ptr<Graph> readCsvGraph(std::string_view nodesText, const std::string &nodesName,
                                    std::optional<std::string_view> edgesText,
                                    const std::string &edgesName, GraphFileError *error,
                                    const GraphFileProgress &progress) {
  const double parsed = edgesText ? 0.4 : 0.8;
  CsvTable nodeTable, edgeTable;
  TableLayout nodeLayout, edgeLayout;
  std::optional<EdgeTableWork> edgeWork;
  if (edgesText)
    edgeWork.emplace(*edgesText, edgesName, edgeTable, edgeLayout);
  // The edge table's faults count only when the node table has none, as when they were read in
  // turn.
  if (!nodeTable.parse(nodesText, nodesName, error, stage(progress, 0, parsed)) ||
      !describe(nodeTable, false, nodesName, nodeLayout, error))
    return nullptr;
  if (edgeWork && !edgeWork->finish(progress, parsed, 0.8, error))
    return nullptr;

  // One property per name, of a type that holds the cells of both tables.
  std::map<std::string, CsvColumnType::Kind> kinds;
  for (const TableLayout *layout : {&nodeLayout, &edgeLayout})
    for (const Column &column : layout->properties) {
      auto [at, inserted] = kinds.emplace(column.name, column.kind);
      if (!inserted)
        at->second = CsvColumnType::common(at->second, column.kind);
    }

  auto graph = std::make_unique<Graph>();
  const std::vector<node> nodes = graph->addNodes(unsigned(nodeTable.rowCount()));
  CsvNodeKeys keys;
  if (!keys.build(nodeTable, nodeLayout.key, nodes, nodesName, error))
    return nullptr;
  std::vector<edge> edges;
  if (edgesText) {
    std::vector<std::pair<node, node>> ends(edgeTable.rowCount());
    for (std::size_t r = 0; r < edgeTable.rowCount(); ++r) {
      const std::string_view endKeys[2] = {edgeTable.cell(r, *edgeLayout.key),
                                           edgeTable.cell(r, *edgeLayout.target)};
      for (int i = 0; i < 2; ++i) {
        const node end = keys.find(endKeys[i]);
        (i == 0 ? ends[r].first : ends[r].second) = end;
        if (!end.isValid()) {
          failGraphFile(error, edgesName, edgeTable.rowLine(r),
                        std::string(i == 0 ? "the source " : "the target ") +
                            quoteForMessage(endKeys[i]) + " is not the id of any node in " +
                            nodesName);
          return nullptr;
        }
      }
    }
    edges = graph->addEdges(ends);
  }
  if (progress && !progress(0.9)) {
    cancelGraphFile(error, nodesName);
    return nullptr;
  }

  std::map<std::string, PropertyInterface *> properties;
  for (const auto &[name, kind] : kinds)
    properties[name] = graph->addPropertyOfType(CsvColumnType::typeName(kind), name);
  for (Column &column : nodeLayout.properties)
    fill(properties[column.name], kinds[column.name], nodeTable, column, nodes);
  for (Column &column : edgeLayout.properties)
    fill(properties[column.name], kinds[column.name], edgeTable, column, edges);
  if (progress)
    progress(1);
  return graph;
}

std::unique_ptr<Graph> readCsvGraph(const std::string &nodesPath, const std::string &edgesPath,
                                    GraphFileError *error, const GraphFileProgress &progress) {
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

} // namespace dov
