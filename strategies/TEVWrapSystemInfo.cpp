/*
 * Starts a record empty and, on destruction, drops its operations before its system handle.
 */
#include "strategies/TEVWrapSystemInfo.h"

TEVPPR_DEFINE_META_CLASS(TEVWrapSystemInfo)

TEVWrapSystemInfo::TEVWrapSystemInfo() : System(nullptr), Operations(0) {}

TEVWrapSystemInfo::~TEVWrapSystemInfo() {
  Operations.RemoveAll(1);
  System = nullptr;
}
