#include "support/ProcessHeap.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pprsolve {

namespace {

constexpr size_t kMiB = size_t{1} << 20;
// Below this, the heap of a model fits the address caches anyway.
constexpr size_t kLeastPreparedHeap = 32 * kMiB;
// Heap per byte of model file: the loaded model, its rows and the solve's
// tables take 10 to 30 times the file's size.
constexpr size_t kHeapPerFileByte = 32;
constexpr size_t kMostPreparedHeap = 768 * kMiB;
// Stays above kMostPreparedHeap, so that the allocator serves the prepared
// block from its heap, not from a mapping of its own.
constexpr int kMappedAllocationThreshold = 1 << 30;

}  // namespace

void KeepFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, kMappedAllocationThreshold);
  mallopt(M_TRIM_THRESHOLD, kMappedAllocationThreshold);
#endif
}

void PrepareHeapForModel(const std::string& modelFile) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  struct stat info;
  if (::stat(modelFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  const size_t fileBytes = static_cast<size_t>(info.st_size);
  const size_t wanted = fileBytes > kMostPreparedHeap / kHeapPerFileByte
                            ? kMostPreparedHeap
                            : fileBytes * kHeapPerFileByte;
  if (wanted < kLeastPreparedHeap) return;
  // Grow the heap by one block and give it back at once: the allocator
  // keeps the space (see KeepFreedMemory) and carves the model's objects
  // from it; the system backs it with memory only where it is touched.
  auto* before = static_cast<char*>(::sbrk(0));
  void* block = std::malloc(wanted);
  if (block == nullptr) return;
  auto* after = static_cast<char*>(::sbrk(0));
  std::free(block);
  if (before == reinterpret_cast<char*>(-1) || after <= before) return;  // not from the heap
  constexpr uintptr_t kLargePage = 2 * kMiB;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(before) + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(after) & ~(kLargePage - 1);
  if (end > begin) {
    // Advice only: a system without large pages answers with an error.
    (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
#else
  (void)modelFile;
#endif
}

}  // namespace pprsolve
