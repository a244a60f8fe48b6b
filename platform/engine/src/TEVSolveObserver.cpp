/*
 * Holds one unowned observer pointer; setting returns the previous one, so callers can restore it.
 */
#include "TEVSolveObserver.h"

namespace {
TEVSolveObserver* registered = nullptr;
}

TEVSolveObserver* TEVSetSolveObserver(TEVSolveObserver* observer) {
  TEVSolveObserver* previous = registered;
  registered = observer;
  return previous;
}

TEVSolveObserver* TEVGetSolveObserver() { return registered; }
