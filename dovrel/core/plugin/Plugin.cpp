/*
 * Supplies the base defaults: an out-of-line destructor and no icon.
 */
#include "dovrel/core/plugin/Plugin.h"

namespace dov {

Plugin::~Plugin() = default;

std::string Plugin::icon() const { return std::string(); }

} // namespace dov
