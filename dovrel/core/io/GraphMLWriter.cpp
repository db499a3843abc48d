/*
 * Writes a graph as GraphML in two passes: planColumns() settles the keys and defaults of each
 * property, then run() writes keys, nodes and edges in that order. Values equal to the key's
 * default are left out, so the defaults written in the keys are part of the data. Names, defaults
 * and values are checked for text XML cannot hold before they are written. The overload taking a
 * path writes through an AtomicFileWriter and commits only after the whole document succeeded.
 */
#include "dovrel/core/io/GraphMLWriter.h"

#include "dovrel/core/io/AtomicFileWriter.h"
#include "dovrel/core/io/GraphMLFormat.h"

#include <QXmlStreamWriter>

#include <memory>

namespace dov {

namespace {

// GraphML's name for a property type; empty for types GraphML lacks, written as marked strings.
const char *graphmlType(const std::string &typeName) {
  if (typeName == "double")
    return "double";
  if (typeName == "int")
    return "int";
  if (typeName == "bool")
    return "boolean";
  if (typeName == "string")
    return "string";
  return "";
}

// Why XML 1.0 cannot hold the text, or null: invalid UTF-8 or a character outside XML's set.
const char *unwritable(const std::string &text) {
  const auto *s = reinterpret_cast<const unsigned char *>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
        return "a control character";
      ++i;
      continue;
    }
    // Zero stands for a byte that cannot start a sequence: the continuation bytes 0x80 to 0xBF,
    // and 0xC0 and 0xC1, which could only begin overlong forms.
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || i + length > n)
      return "text that is not valid UTF-8";
    // The mask keeps the payload bits of the lead byte, and each further byte adds six. E2 82 AC
    // goes from 0x2 through 0x82 to 0x20AC.
    char32_t code = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        return "text that is not valid UTF-8";
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong; surrogates are refused as well.
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return "text that is not valid UTF-8";
    if (code == 0xFFFE || code == 0xFFFF)
      return "a non-character (U+FFFE or U+FFFF)";
    i += length;
  }
  return nullptr;
}

// XML readers turn a raw carriage return into a line feed, so it goes out as a reference.
void writeText(QXmlStreamWriter &xml, const std::string &text) {
  std::size_t from = 0;
  // "a\r\nb" goes out as "a", the reference &#13; and then "\nb", so both line end characters
  // survive reading.
  for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', from)) {
    xml.writeCharacters(QString::fromUtf8(text.data() + from, int(cr - from)));
    xml.writeEntityReference("#13");
    from = cr + 1;
  }
  xml.writeCharacters(QString::fromUtf8(text.data() + from, int(text.size() - from)));
}

// XML Schema spells the special doubles its own way.
std::string valueText(const PropertyInterface &property, std::string text) {
  // Defaults and values both pass through here, so comparing them compares like spellings.
  if (property.getTypename() != "double")
    return text;
  if (text == "nan")
    return "NaN";
  if (text == "inf")
    return "INF";
  if (text == "-inf")
    return "-INF";
  return text;
}

// One property with its planned keys and the default texts that writeData() compares values with.
struct Column {
  const PropertyInterface *property;
  QString nodeKey;
  QString edgeKey; // empty when edges are not written
  std::string nodeDefault;
  std::string edgeDefault;
};

class Writer {
public:
  Writer(const Graph &graph, QIODevice &device, const std::string &fileName, GraphFileError *error,
         const GraphFileProgress &progress)
      : graph(graph), xml(&device), device(device), fileName(fileName), error(error),
        progress(progress) {}

  bool run() {
    // Runs before any output, so an unwritable name or default fails with nothing written yet.
    if (!planColumns())
      return false;
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(graphml::kNamespace);
    xml.writeStartElement("graphml");
    for (const Column &column : columns) {
      writeKey(column, column.nodeKey, "node", column.nodeDefault);
      if (!column.edgeKey.isEmpty())
        writeKey(column, column.edgeKey, "edge", column.edgeDefault);
    }
    xml.writeStartElement("graph");
    xml.writeAttribute("id", "G");
    xml.writeAttribute("edgedefault", "directed");
    const auto &nodes = graph.nodes();
    const auto &edges = graph.edges();
    // The extra one keeps the fraction below 1 until the file is finished: with 3 nodes and 2
    // edges the last edge stands at 4/6.
    const double total = double(nodes.size() + edges.size()) + 1;
    // Maps a graph's node id to its place in the output. Ids may have gaps: nodes 4 and 9 are
    // written as n0 and n1. The node loop must fill this before the edge loop looks up the ends.
    std::vector<unsigned> position(graph.nodeIdBound());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      position[nodes[i].id] = unsigned(i);
      xml.writeStartElement("node");
      xml.writeAttribute("id", nodeId(unsigned(i)));
      for (const Column &column : columns)
        if (!writeData(column, column.nodeKey, column.property->getNodeStringValue(nodes[i]),
                       column.nodeDefault, "node", nodes[i].id))
          return false;
      xml.writeEndElement();
      if (!reportProgress(double(i) / total))
        return false;
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
      xml.writeStartElement("edge");
      xml.writeAttribute("source", nodeId(position[graph.source(edges[i]).id]));
      xml.writeAttribute("target", nodeId(position[graph.target(edges[i]).id]));
      for (const Column &column : columns)
        if (!column.edgeKey.isEmpty() &&
            !writeData(column, column.edgeKey, column.property->getEdgeStringValue(edges[i]),
                       column.edgeDefault, "edge", edges[i].id))
          return false;
      xml.writeEndElement();
      if (!reportProgress(double(nodes.size() + i) / total))
        return false;
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // Catches a failed write after the last element's check, such as one while closing the
    // document.
    if (xml.hasError())
      return failGraphFile(error, fileName, 0,
                           "the file cannot be written: " + device.errorString().toStdString());
    return true;
  }

private:
  static QString nodeId(unsigned position) {
    return QLatin1String(graphml::kNodeIdPrefix) + QString::number(position);
  }

  // A key per property for nodes, and one for edges when they hold more than the type's default.
  bool planColumns() {
    // Node and edge keys draw on one counter, so ids stay unique: a property with both takes d0
    // and d1, and the next one starts at d2.
    int next = 0;
    for (const std::string &name : graph.getProperties()) {
      const PropertyInterface *property = graph.getProperty(name);
      if (const char *why = unwritable(name))
        return failGraphFile(error, fileName, 0,
                             "the property name " + quoteForMessage(name) + " holds " + why +
                                 ", which GraphML cannot hold");
      Column column{property, "d" + QString::number(next++), QString(),
                    valueText(*property, property->getNodeDefaultStringValue()),
                    valueText(*property, property->getEdgeDefaultStringValue())};
      // A new property of the same type supplies the type's own edge default. If this property's
      // default differs, an edge key is needed even when the graph has no edges.
      const std::unique_ptr<PropertyInterface> fresh(property->clonePrototype(nullptr, ""));
      bool edgesMatter =
          valueText(*property, fresh->getEdgeDefaultStringValue()) != column.edgeDefault;
      const auto &edges = graph.edges();
      // Stops at the first edge whose value differs from the default, and does not run when the
      // default already decided.
      for (auto e = edges.begin(); !edgesMatter && e != edges.end(); ++e)
        edgesMatter = valueText(*property, property->getEdgeStringValue(*e)) != column.edgeDefault;
      if (edgesMatter)
        column.edgeKey = "d" + QString::number(next++);
      for (const std::string *text : {&column.nodeDefault, &column.edgeDefault})
        if (const char *why = unwritable(*text))
          return failGraphFile(error, fileName, 0,
                               "the default value of " + quoteForMessage(name) + " holds " + why +
                                   ", which GraphML cannot hold");
      columns.push_back(std::move(column));
    }
    return true;
  }

  void writeKey(const Column &column, const QString &id, const char *domain,
                const std::string &defaultText) {
    const std::string typeName = column.property->getTypename();
    const char *type = graphmlType(typeName);
    xml.writeStartElement("key");
    xml.writeAttribute("id", id);
    xml.writeAttribute("for", domain);
    xml.writeAttribute("attr.name", QString::fromStdString(column.property->getName()));
    // A type GraphML lacks is declared as string, with its real name in the extra attribute below.
    xml.writeAttribute("attr.type", *type ? type : "string");
    if (!*type)
      xml.writeAttribute(graphml::kTypeAttribute, QString::fromStdString(typeName));
    // Written even when the text is empty, because writeData() leaves out values that match it.
    xml.writeStartElement("default");
    writeText(xml, defaultText);
    xml.writeEndElement();
    xml.writeEndElement();
  }

  bool writeData(const Column &column, const QString &key, const std::string &raw,
                 const std::string &defaultText, const char *elementKind, unsigned elementId) {
    const std::string text = valueText(*column.property, raw);
    // Leaving out a default value is a success, so the caller goes on to the next column.
    if (text == defaultText)
      return true;
    if (const char *why = unwritable(text))
      return failGraphFile(error, fileName, 0,
                           "the value of " + quoteForMessage(column.property->getName()) + " for " +
                               elementKind + " " + std::to_string(elementId) + " holds " + why +
                               ", which GraphML cannot hold");
    xml.writeStartElement("data");
    xml.writeAttribute("key", key);
    writeText(xml, text);
    xml.writeEndElement();
    return true;
  }

  // Called after each node and edge. A write error is looked for every time, which stops a long
  // export soon after the device fails, while the callback runs only once per 4096 elements.
  bool reportProgress(double fraction) {
    if (xml.hasError())
      return failGraphFile(error, fileName, 0,
                           "the file cannot be written: " + device.errorString().toStdString());
    if (progress && ++elements % 4096 == 0 && !progress(fraction))
      return cancelGraphFile(error, fileName);
    return true;
  }

  const Graph &graph;
  // Writes straight to the device, so output has already gone out when a later value proves
  // unwritable.
  QXmlStreamWriter xml;
  QIODevice &device;
  const std::string &fileName;
  GraphFileError *error;
  const GraphFileProgress &progress;
  std::vector<Column> columns;
  std::size_t elements = 0;
};

} // namespace

bool writeGraphML(const Graph &graph, QIODevice &device, const std::string &fileName,
                  GraphFileError *error, const GraphFileProgress &progress) {
  return Writer(graph, device, fileName, error, progress).run();
}

bool writeGraphML(const Graph &graph, const std::string &path, GraphFileError *error,
                  const GraphFileProgress &progress) {
  AtomicFileWriter file(QString::fromStdString(path));
  QString cause;
  if (!file.begin(&cause))
    return failGraphFile(error, path, 0, "the file cannot be written: " + cause.toStdString());
  // Returning here skips commit(), so a failed or cancelled export is never committed.
  if (!writeGraphML(graph, file, path, error, progress))
    return false;
  if (!file.commit(&cause))
    return failGraphFile(error, path, 0, "the file cannot be saved: " + cause.toStdString());
  // The file is already saved, so the callback's answer no longer matters and is ignored.
  if (progress)
    progress(1);
  return true;
}

} // namespace dov
