/*
 * Anchors the virtual destructor that makes contexts a polymorphic base.
 */
#include "dovrel/core/plugin/PluginContext.h"

namespace dov {

PluginContext::~PluginContext() = default;

} // namespace dov
