#ifndef DOVREL_CORE_IO_GRAPHMLFORMAT_H
#define DOVREL_CORE_IO_GRAPHMLFORMAT_H

namespace dov::graphml {

// Names the GraphML reader and writer agree on.
constexpr const char *kNamespace = "http://graphml.graphdrawing.org/xmlns";
// Extra attribute of a <key> naming a property type GraphML has no type for ("layout", "size",
// "color"); such keys say attr.type="string" so that other tools read the text form.
constexpr const char *kTypeAttribute = "dovrel.type";
// Node ids of this form ("n0", "n1", …) carry no information and are not kept as a property.
constexpr const char *kNodeIdPrefix = "n";
// The property that keeps node ids of other forms.
constexpr const char *kNodeIdProperty = "id";

} // namespace dov::graphml

#endif
