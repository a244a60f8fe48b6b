// ZORCkeGlobalFunctions: entry points of the knowledge layer.
#pragma once

#include "ZORICkeParmFactory.h"

class PPR_API ZORCkeGlobalFunctions {
 public:
  // The factory of volatile (call-scoped) parameters, or null.
  static ZORICkeParmFactory_var GetVolatileFactory();
};
