#include "dovrel/core/io/GraphMLFastParser.h"

#include "dovrel/core/io/GraphMLBuilder.h"
#include "dovrel/core/io/XmlText.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace dov {

namespace {

using xmltext::isBlank;

// Read at once: small enough for progress to move often, large enough to cost nothing.
constexpr std::size_t kChunkBytes = std::size_t(256) << 10;
// Tokens and values longer than this are left to the stream parser, which refuses them from
// 64 MiB on, counting what it reads ahead.
constexpr std::size_t kMaxPieceBytes = std::size_t(32) << 20;
constexpr const char *kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

enum class Step { Done, NeedMore, Decline };

bool isNameStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameChar(unsigned char c) {
  return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// A prefix or local name: a name without a colon.
bool isNCName(std::string_view name) {
  return !name.empty() && isNameStart(static_cast<unsigned char>(name[0])) &&
         name.find(':') == std::string_view::npos;
}

struct QName {
  std::string_view prefix;
  std::string_view local;
};

// Splits "prefix:local"; false unless both parts are names without colons.
bool splitQName(std::string_view name, QName &parts) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) {
    parts = {{}, name};
    return isNCName(name);
  }
  parts = {name.substr(0, colon), name.substr(colon + 1)};
  return isNCName(parts.prefix) && isNCName(parts.local);
}

struct Attribute {
  std::string_view name;
  std::string value;
  bool declaresNamespace = false;
  std::string_view uri;
  std::string_view local;
};

// The attributes of the element being read, as the stream parser lists them: by qualified name,
// without namespace declarations.
class FastAttributes : public GraphMLAttributes {
public:
  FastAttributes(const std::vector<Attribute> &all, std::size_t count) : all(all), count(count) {}

  bool find(const char *name, std::string &value) const override {
    for (std::size_t i = 0; i < count; ++i)
      if (!all[i].declaresNamespace && all[i].name == name) {
        value = all[i].value;
        return true;
      }
    return false;
  }

private:
  const std::vector<Attribute> &all;
  std::size_t count;
};

class Scanner {
public:
  Scanner(QIODevice &device, const std::string &fileName, const GraphFileProgress &progress)
      : device(device), fileName(fileName), progress(progress), builder(fileName, &builderError) {}

  std::unique_ptr<Graph> run(GraphFileError *error, bool &declined) {
    declined = true;
    // Enough for a byte order mark.
    while (buffer.size() < 3 && !atEnd)
      if (!refill())
        return cancelledOr(error, declined);
    if (buffer.compare(0, 3, "\xEF\xBB\xBF") == 0)
      pos = firstTokenAt = 3;
    for (;;) {
      if (pos == buffer.size()) {
        if (atEnd)
          break;
        if (!refill())
          return cancelledOr(error, declined);
        continue;
      }
      const Step step = next();
      if (step == Step::Decline)
        return nullptr;
      if (step == Step::Done)
        firstTokenAt = std::string::npos;
      if (step == Step::NeedMore &&
          (atEnd || buffer.size() - pos > kMaxPieceBytes || !refill()))
        return cancelledOr(error, declined);
    }
    if (!rootClosed)
      return nullptr;
    auto graph = builder.finish();
    declined = !graph;
    return graph;
  }

private:
  std::unique_ptr<Graph> cancelledOr(GraphFileError *error, bool &declined) {
    if (cancelled) {
      declined = false;
      cancelGraphFile(error, fileName);
    }
    return nullptr;
  }

  // Keeps what is left of the buffer and reads at least as much again, so that a long token costs
  // time in proportion to its length. False on a read error or a cancellation.
  bool refill() {
    buffer.erase(0, pos);
    if (firstTokenAt != std::string::npos)
      firstTokenAt -= pos;
    pos = 0;
    const std::size_t kept = buffer.size(), wanted = std::max(kChunkBytes, kept);
    buffer.resize(kept + wanted);
    const qint64 got = device.read(&buffer[kept], qint64(wanted));
    buffer.resize(kept + std::size_t(std::max<qint64>(got, 0)));
    if (got < 0)
      return false;
    atEnd = got == 0;
    const qint64 size = device.size();
    if (progress && size > 0 && !progress(0.95 * double(device.pos()) / double(size))) {
      cancelled = true;
      return false;
    }
    return true;
  }

  // Reads the token at `pos`.
  Step next() {
    const char *p = buffer.data() + pos, *end = buffer.data() + buffer.size();
    const bool first = pos == firstTokenAt;
    if (*p != '<')
      return text(p, end);
    if (end - p < 2)
      return Step::NeedMore;
    switch (p[1]) {
    case '/':
      return endTag(p, end);
    case '!':
      return markup(p, end);
    case '?':
      return first ? declaration(p, end) : Step::Decline;
    default:
      return startTag(p, end);
    }
  }

  Step done(const char *at) {
    pos = std::size_t(at - buffer.data());
    return Step::Done;
  }

  // The end of the name at p: NeedMore at the end of the buffer, Decline for anything but ASCII
  // name characters.
  static Step scanName(const char *&p, const char *end) {
    if (p == end)
      return Step::NeedMore;
    if (!isNameStart(static_cast<unsigned char>(*p)))
      return Step::Decline;
    while (p < end && isNameChar(static_cast<unsigned char>(*p)))
      ++p;
    if (p == end)
      return Step::NeedMore;
    return static_cast<unsigned char>(*p) >= 0x80 ? Step::Decline : Step::Done;
  }

  static const char *skipBlanks(const char *p, const char *end) {
    while (p < end && isBlank(*p))
      ++p;
    return p;
  }

  Step text(const char *p, const char *end) {
    const char *lt = static_cast<const char *>(std::memchr(p, '<', std::size_t(end - p)));
    if (!lt) {
      if (!atEnd)
        return Step::NeedMore;
      lt = end;
    }
    if (!rootSeen || rootClosed) {
      if (skipBlanks(p, lt) != lt)
        return Step::Decline;
    } else if (reading) {
      if (!xmltext::decode(p, lt, xmltext::Place::Content, &value) ||
          value.size() > kMaxPieceBytes)
        return Step::Decline;
    } else if (!xmltext::decode(p, lt, xmltext::Place::Content, nullptr)) {
      return Step::Decline;
    }
    return done(lt);
  }

  // A comment or a CDATA section; anything else that starts with "<!" is a document type.
  Step markup(const char *p, const char *end) {
    const char *q = p;
    const Step section = expect(q, end, "<![CDATA[");
    if (section != Step::Decline)
      return section == Step::Done ? cdata(q, end) : section;
    const Step step = expect(q, end, "<!--");
    if (step != Step::Done)
      return step;
    const std::string_view rest(q, std::size_t(end - q));
    const std::size_t dashes = rest.find("--");
    if (dashes == std::string_view::npos || dashes + 2 >= rest.size())
      return Step::NeedMore;
    if (rest[dashes + 2] != '>' || !xmltext::decode(q, q + dashes, xmltext::Place::Raw, nullptr))
      return Step::Decline;
    return done(q + dashes + 3);
  }

  // The rest of a CDATA section, from after "<![CDATA[": text, inside the root only.
  Step cdata(const char *p, const char *end) {
    const std::string_view rest(p, std::size_t(end - p));
    const std::size_t close = rest.find("]]>");
    if (close == std::string_view::npos)
      return Step::NeedMore;
    if (!rootSeen || rootClosed ||
        !xmltext::decode(p, p + close, xmltext::Place::Raw, reading ? &value : nullptr) ||
        value.size() > kMaxPieceBytes)
      return Step::Decline;
    return done(p + close + 3);
  }

  // Expects `word` at p; Done, NeedMore or Decline.
  static Step expect(const char *&p, const char *end, std::string_view word) {
    const std::size_t have = std::min(word.size(), std::size_t(end - p));
    if (std::string_view(p, have) != word.substr(0, have))
      return Step::Decline;
    if (have < word.size())
      return Step::NeedMore;
    p += word.size();
    return Step::Done;
  }

  // `name = "value"` (either quote) after at least one blank, with a value among `allowed` (any
  // value when `allowed` is empty); false, reading nothing, for anything else.
  static bool pseudoAttribute(const char *&p, const char *end, std::string_view name,
                              std::initializer_list<std::string_view> allowed,
                              std::string_view &value) {
    const char *q = skipBlanks(p, end);
    if (q == p || std::string_view(q, std::size_t(end - q)).substr(0, name.size()) != name)
      return false;
    q = skipBlanks(q + name.size(), end);
    if (q == end || *q != '=')
      return false;
    q = skipBlanks(q + 1, end);
    if (q == end || (*q != '"' && *q != '\''))
      return false;
    const char *close = static_cast<const char *>(std::memchr(q + 1, *q, std::size_t(end - q - 1)));
    if (!close)
      return false;
    value = std::string_view(q + 1, std::size_t(close - q - 1));
    if (allowed.size() && std::find(allowed.begin(), allowed.end(), value) == allowed.end())
      return false;
    p = close + 1;
    return true;
  }

  // The XML declaration, in the one form that leaves no doubt: version 1.0, UTF-8 if named.
  Step declaration(const char *p, const char *end) {
    const std::string_view rest(p, std::size_t(end - p));
    const std::size_t close = rest.find("?>");
    if (close == std::string_view::npos)
      return Step::NeedMore;
    const char *q = p, *stop = p + close;
    std::string_view value;
    if (expect(q, stop, "<?xml") != Step::Done || q == stop || !isBlank(*q) ||
        !pseudoAttribute(q, stop, "version", {"1.0"}, value))
      return Step::Decline;
    if (pseudoAttribute(q, stop, "encoding", {}, value)) {
      const bool utf8 = value.size() == 5 && (value[0] | 0x20) == 'u' &&
                        (value[1] | 0x20) == 't' && (value[2] | 0x20) == 'f' &&
                        value.substr(3) == "-8";
      if (!utf8)
        return Step::Decline;
    }
    pseudoAttribute(q, stop, "standalone", {"yes", "no"}, value);
    if (skipBlanks(q, stop) != stop)
      return Step::Decline;
    return done(stop + 2);
  }

  Step startTag(const char *p, const char *end) {
    const char *q = p + 1;
    const char *nameStart = q;
    Step step = scanName(q, end);
    if (step != Step::Done)
      return step;
    const std::string_view name(nameStart, std::size_t(q - nameStart));
    std::size_t count = 0;
    bool empty = false;
    for (;;) {
      const char *afterBlanks = skipBlanks(q, end);
      const bool blank = afterBlanks != q;
      q = afterBlanks;
      if (q == end)
        return Step::NeedMore;
      if (*q == '>') {
        ++q;
        break;
      }
      if (*q == '/') {
        if (q + 1 == end)
          return Step::NeedMore;
        if (q[1] != '>')
          return Step::Decline;
        q += 2;
        empty = true;
        break;
      }
      if (!blank)
        return Step::Decline;
      const char *attributeStart = q;
      step = scanName(q, end);
      if (step != Step::Done)
        return step;
      const std::string_view attributeName(attributeStart, std::size_t(q - attributeStart));
      q = skipBlanks(q, end);
      if (q == end)
        return Step::NeedMore;
      if (*q != '=')
        return Step::Decline;
      q = skipBlanks(q + 1, end);
      if (q == end)
        return Step::NeedMore;
      if (*q != '"' && *q != '\'')
        return Step::Decline;
      const char *close =
          static_cast<const char *>(std::memchr(q + 1, *q, std::size_t(end - q - 1)));
      if (!close)
        return Step::NeedMore;
      if (count == attributes.size())
        attributes.emplace_back();
      Attribute &attribute = attributes[count++];
      attribute.name = attributeName;
      attribute.value.clear();
      if (!xmltext::decode(q + 1, close, xmltext::Place::Attribute, &attribute.value))
        return Step::Decline;
      q = close + 1;
    }
    if (rootClosed || reading)
      return Step::Decline; // a second root, an element inside a value
    rootSeen = true;
    std::string_view uri;
    QName element;
    if (!bindNamespaces(count) || !splitQName(name, element) ||
        !resolve(element.prefix, false, uri) || !resolveAttributes(count))
      return Step::Decline;
    open.emplace_back(name);
    pos = std::size_t(q - buffer.data());
    if (!startElement(uri, element.local, count))
      return Step::Decline;
    return empty && !endElement() ? Step::Decline : Step::Done;
  }

  // The namespace declarations among the attributes, bound for the element and its content.
  bool bindNamespaces(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      Attribute &attribute = attributes[i];
      const std::string_view name = attribute.name;
      attribute.declaresNamespace = name == "xmlns" || name.substr(0, 6) == "xmlns:";
      if (!attribute.declaresNamespace)
        continue;
      const std::string_view prefix = name.size() > 5 ? name.substr(6) : std::string_view();
      if (name.size() > 5 && (!isNCName(prefix) || prefix == "xml" || prefix == "xmlns" ||
                              attribute.value.empty()))
        return false;
      bindings.push_back({std::string(prefix), attribute.value, open.size()});
    }
    return true;
  }

  // The namespace of a prefix; an attribute without one has none, an element the default one.
  bool resolve(std::string_view prefix, bool forAttribute, std::string_view &uri) const {
    if (prefix.empty() && forAttribute) {
      uri = {};
      return true;
    }
    if (prefix == "xml" && forAttribute) {
      uri = kXmlNamespace;
      return true;
    }
    if (prefix == "xml" || prefix == "xmlns")
      return false;
    for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding)
      if (binding->prefix == prefix) {
        uri = binding->uri;
        return true;
      }
    uri = {};
    return prefix.empty();
  }

  // Every attribute's namespace known, and no two attributes of the same name.
  bool resolveAttributes(std::size_t count) {
    bool prefixed = false;
    for (std::size_t i = 0; i < count; ++i) {
      Attribute &attribute = attributes[i];
      attribute.local = attribute.name;
      attribute.uri = {};
      if (attribute.declaresNamespace || attribute.name.find(':') == std::string_view::npos)
        continue;
      prefixed = true;
      QName parts;
      if (!splitQName(attribute.name, parts) || !resolve(parts.prefix, true, attribute.uri))
        return false;
      attribute.local = parts.local;
    }
    for (std::size_t i = 0; i < count; ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (attributes[i].name == attributes[j].name ||
            (prefixed && !attributes[i].declaresNamespace && !attributes[j].declaresNamespace &&
             attributes[i].local == attributes[j].local && attributes[i].uri == attributes[j].uri))
          return false;
    return true;
  }

  bool startElement(std::string_view uri, std::string_view local, std::size_t count) {
    if (skipDepth > 0) {
      ++skipDepth;
      return true;
    }
    const GraphMLBuilder::Next next =
        builder.startElement(uri, local, FastAttributes(attributes, count), 0);
    switch (next) {
    case GraphMLBuilder::Next::Descend:
      return true;
    case GraphMLBuilder::Next::Skip:
      skipDepth = 1;
      return true;
    case GraphMLBuilder::Next::ReadDefault:
    case GraphMLBuilder::Next::ReadValue:
      reading = true;
      readingDefault = next == GraphMLBuilder::Next::ReadDefault;
      value.clear();
      return true;
    case GraphMLBuilder::Next::Fail:
      break;
    }
    return false;
  }

  Step endTag(const char *p, const char *end) {
    const char *q = p + 2, *nameStart = q;
    const Step step = scanName(q, end);
    if (step != Step::Done)
      return step;
    const std::string_view name(nameStart, std::size_t(q - nameStart));
    q = skipBlanks(q, end);
    if (q == end)
      return Step::NeedMore;
    if (*q != '>' || open.empty() || open.back() != name)
      return Step::Decline;
    pos = std::size_t(q + 1 - buffer.data());
    return endElement() ? Step::Done : Step::Decline;
  }

  bool endElement() {
    open.pop_back();
    while (!bindings.empty() && bindings.back().depth == open.size())
      bindings.pop_back();
    rootClosed = open.empty();
    if (skipDepth > 0) {
      --skipDepth;
      return true;
    }
    if (reading) {
      reading = false;
      return readingDefault ? builder.keyDefault(value) : builder.value(value);
    }
    return builder.endElement();
  }

  struct Binding {
    std::string prefix;
    std::string uri;
    // The number of elements open around the element that declares it.
    std::size_t depth;
  };

  QIODevice &device;
  const std::string &fileName;
  const GraphFileProgress &progress;
  // Faults are not reported from here: the stream parser names them.
  GraphFileError builderError;
  GraphMLBuilder builder;

  std::string buffer;
  std::size_t pos = 0;
  bool atEnd = false;
  bool cancelled = false;
  // Where the document's first token starts in the buffer until it is read, then nowhere.
  std::size_t firstTokenAt = 0;

  bool rootSeen = false;
  bool rootClosed = false;
  // The qualified names of the open elements, and the namespaces bound in them.
  std::vector<std::string> open;
  std::vector<Binding> bindings;
  std::vector<Attribute> attributes;
  // Depth inside an element being skipped.
  int skipDepth = 0;
  // Inside an element whose text is read, and whether it is a key's default.
  bool reading = false;
  bool readingDefault = false;
  std::string value;
};

} // namespace

std::unique_ptr<Graph> parseGraphMLFast(QIODevice &device, const std::string &fileName,
                                        GraphFileError *error, const GraphFileProgress &progress,
                                        bool &declined) {
  return Scanner(device, fileName, progress).run(error, declined);
}

} // namespace dov
