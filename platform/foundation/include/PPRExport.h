// PPRExport.h: the export macro of pprsolve's public face.
//
// A shared build compiles every layer with hidden symbols; PPR_API puts a
// class, function or datum of a public header back into its library's
// exported face. On ELF platforms one attribute serves both the library that
// defines a name and the program that uses it, and it changes nothing in a
// static build. Classes are marked as a whole, so that their type
// information is shared across libraries (a host catches the loader's
// exceptions and queries interfaces across library boundaries).
#pragma once

#if defined(__GNUC__) || defined(__clang__)
// Marks a declaration as part of the exported face of its library.
#define PPR_API __attribute__((visibility("default")))
#else
#define PPR_API
#endif
