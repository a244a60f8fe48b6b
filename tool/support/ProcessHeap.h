// How the tool's one process uses its heap. A command loads one model,
// builds large tables over it and exits; on a plant of 100,000 objects the
// heap reaches a few hundred MiB, read in scattered order, so that the
// cost of a lookup is mostly the translation of its address.
#pragma once

#include <string>

namespace pprsolve {

// Keeps the memory the process frees for its own next allocations, instead
// of handing it back to the system and faulting it in afresh (large tables
// are freed and made again between the phases of a command). Call first.
void KeepFreedMemory();

// Asks the system for large pages on the part of the heap the model of
// `modelFile` will fill, sized from the file: fewer address translations
// for the scattered reads of a large plant. Does nothing for a small file,
// where a few MiB of heap gain nothing, or where the system or the
// allocator does not offer it. Call after KeepFreedMemory, before loading.
void PrepareHeapForModel(const std::string& modelFile);

}  // namespace pprsolve
