// PPRBalancingExport.h: the export macro of the line-balancing library.
//
// The balancing library depends on the standard library alone, so it
// carries its own copy of the project's export attribute: a shared build
// hides every symbol, and PPR_BALANCING_API puts a declaration of a public
// header back into the library's exported face. It changes nothing in a
// static build.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
// Marks a declaration as part of the balancing library's exported face.
#define PPR_BALANCING_API __attribute__((visibility("default")))
#else
#define PPR_BALANCING_API
#endif
