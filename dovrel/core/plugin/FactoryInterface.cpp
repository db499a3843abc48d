/*
 * Anchors the factory's virtual destructor in a single translation unit.
 */
#include "dovrel/core/plugin/FactoryInterface.h"

namespace dov {

FactoryInterface::~FactoryInterface() = default;

} // namespace dov
