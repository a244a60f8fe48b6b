/*
 * Compares interval bounds exactly, without applying the tolerance that ZORFunctionEpsg returns.
 */
#include "ZORMath.h"

int operator!=(const ZORMathInterval& first, const ZORMathInterval& second) {
  return (first.GetLow() != second.GetLow() || first.GetHigh() != second.GetHigh()) ? 1 : 0;
}

double ZORFunctionEpsg() { return 1.0e-9; }
