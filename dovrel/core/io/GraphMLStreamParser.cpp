/*
 * Pulls tokens from Qt's XML reader and passes start and end tags to a GraphMLBuilder, whose
 * answer decides whether to descend, skip the element or read its text. The XML reader takes its
 * bytes through a ReadBudget that is renewed between tokens, which limits single pieces rather
 * than the whole document. A false result from a step makes run() return null, and
 * builder.finish() is reached only once the XML has ended without an error.
 */
#include "dovrel/core/io/GraphMLStreamParser.h"

#include "dovrel/core/io/GraphMLBuilder.h"
#include "dovrel/core/io/ReadBudget.h"

#include <QXmlStreamReader>

namespace dov {

namespace {

std::string text(const QStringRef &ref) { return ref.toString().toStdString(); }

// Refers to the attributes without copying them. startElement() passes a temporary that lives
// until the builder's call returns, so the adapter must not be kept longer.
class QtAttributes : public GraphMLAttributes {
public:
  explicit QtAttributes(const QXmlStreamAttributes &attributes) : attributes(attributes) {}

  bool find(const char *name, std::string &value) const override {
    if (!attributes.hasAttribute(QLatin1String(name)))
      return false;
    value = text(attributes.value(QLatin1String(name)));
    return true;
  }

private:
  const QXmlStreamAttributes &attributes;
};

// Far beyond any value or tag of a graph, yet held in a few hundred MB as text.
constexpr qint64 kMaxPieceBytes = qint64(64) << 20;

class Parser {
public:
  Parser(QIODevice &device, const std::string &fileName, GraphFileError *error,
         const GraphFileProgress &progress)
      : device(device), budget(device, kMaxPieceBytes), xml(&budget), builder(fileName, error),
        fileName(fileName), error(error), progress(progress) {}

  std::unique_ptr<Graph> run() {
    while (!xml.atEnd()) {
      readNext();
      if (progress && ++tokens % 4096 == 0 && !reportProgress())
        return nullptr;
      bool ok = true;
      switch (xml.tokenType()) {
      case QXmlStreamReader::DTD:
        // A document type declaration passes as long as it declares no entities.
        if (!xml.entityDeclarations().isEmpty())
          ok = builder.fail(xml.lineNumber(),
                            "the file declares XML entities, which are not accepted");
        break;
      case QXmlStreamReader::EntityReference:
        ok = builder.fail(xml.lineNumber(),
                          "reference to an undeclared entity &" + text(xml.name()) + ";");
        break;
      case QXmlStreamReader::StartElement:
        ok = startElement();
        break;
      case QXmlStreamReader::EndElement:
        ok = builder.endElement();
        break;
      // Text between elements, comments and the like are ignored here; the texts that count are
      // read in startElement().
      default:
        break;
      }
      if (!ok)
        return nullptr;
    }
    // atEnd() is also true after an error, so leaving the loop does not prove that the document
    // was complete.
    if (!xmlIsSound())
      return nullptr;
    auto graph = builder.finish();
    if (graph && progress)
      progress(1);
    return graph;
  }

private:
  // The next token, with a fresh budget for the one after it.
  void readNext() {
    xml.readNext();
    budget.renew();
  }

  bool xmlIsSound() {
    if (!xml.hasError())
      return true;
    // A spent budget shows up as an XML error as well, so it is tested first to give the message
    // about size rather than one about malformed XML.
    if (budget.spent())
      return builder.fail(xml.lineNumber(), "a text, tag or comment longer than " +
                                                std::to_string(budget.budget() >> 20) +
                                                " MiB, more than this reader takes");
    return builder.fail(xml.lineNumber(), "malformed XML: " + xml.errorString().toStdString());
  }

  bool reportProgress() {
    const qint64 size = device.size();
    // Without a known size there is no fraction to report, and reading goes on.
    if (size <= 0 || device.isSequential())
      return true;
    // The last twentieth is left for builder.finish(): 50 of 100 bytes read reports 0.475.
    if (!progress(0.95 * double(device.pos()) / double(size)))
      return cancelGraphFile(error, fileName);
    return true;
  }

  // Token by token, so that a large element of another tool costs no more than its largest token.
  bool skipElement() {
    // Depth starts at 1 for the element already open. Skipping <a><b/></a> goes to 2, 1 and then
    // 0, which consumes the closing tag of <a>.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
      readNext();
      if (xml.isStartElement())
        ++depth;
      else if (xml.isEndElement())
        --depth;
    }
    return xmlIsSound();
  }

  // Reads through the element's end tag. As with skipElement(), run() never sees that tag and does
  // not call builder.endElement() for it.
  std::string readText() {
    std::string value =
        xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).toStdString();
    budget.renew();
    return value;
  }

  bool startElement() {
    // These arrays own the bytes that the string views below point to, so they must live through
    // the builder's call.
    const QByteArray uri = xml.namespaceUri().toUtf8(), name = xml.name().toUtf8();
    switch (builder.startElement(std::string_view(uri.constData(), std::size_t(uri.size())),
                                 std::string_view(name.constData(), std::size_t(name.size())),
                                 QtAttributes(xml.attributes()), xml.lineNumber())) {
    case GraphMLBuilder::Next::Descend:
      return true;
    case GraphMLBuilder::Next::Skip:
      return skipElement();
    case GraphMLBuilder::Next::ReadDefault: {
      std::string value = readText();
      return xmlIsSound() && builder.keyDefault(value);
    }
    case GraphMLBuilder::Next::ReadValue: {
      std::string value = readText();
      // An oversized value gets its own message from xmlIsSound(), not the one saying that the
      // value must be text.
      if (budget.spent())
        return xmlIsSound();
      if (xml.hasError())
        return builder.fail(xml.lineNumber(), "the value of key " +
                                                  quoteForMessage(builder.valueKeyId()) +
                                                  " must be text: " +
                                                  xml.errorString().toStdString());
      return builder.value(value);
    }
    case GraphMLBuilder::Next::Fail:
      break;
    }
    return false;
  }

  QIODevice &device;
  // Bounds what the XML reader holds at once: a token, or the text of an element.
  ReadBudget budget;
  // Declared after budget because it is constructed on it; members are initialised in order of
  // declaration.
  QXmlStreamReader xml;
  GraphMLBuilder builder;
  const std::string &fileName;
  GraphFileError *error;
  const GraphFileProgress &progress;
  std::size_t tokens = 0;
};

} // namespace

std::unique_ptr<Graph> parseGraphMLStream(QIODevice &device, const std::string &fileName,
                                          GraphFileError *error,
                                          const GraphFileProgress &progress) {
  return Parser(device, fileName, error, progress).run();
}

} // namespace dov
