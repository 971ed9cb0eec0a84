/*
 * Hands out anonymous private read-write mappings sized by PagedSize, grows or shrinks them with
 * mremap, which may move them, and releases them with munmap. Each new or remapped range is
 * advised for huge pages, and the advice's result is ignored.
 */
#include "core/platform/PageMemory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Rounds up to a multiple of unit: with a 4096-byte page, 5000 becomes 8192.
std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

std::size_t PageSize() {
  static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  return page;
}

// Refused where the system has no huge pages: the block then simply has
// small ones.
void AdviseHugePages(char* pages, std::size_t bytes) { madvise(pages, bytes, MADV_HUGEPAGE); }

}  // namespace

std::size_t PagedSize(std::size_t bytes) {
  // 3 MiB gives 4 MiB, while 1 MiB gives a whole number of small pages.
  return bytes >= kHugePage ? RoundUp(bytes, kHugePage) : RoundUp(bytes, PageSize());
}

char* MapPages(std::size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return nullptr;
  AdviseHugePages(static_cast<char*>(pages), bytes);
  return static_cast<char*>(pages);
}

char* RemapPages(char* pages, std::size_t oldBytes, std::size_t newBytes) {
  void* moved = mremap(pages, oldBytes, newBytes, MREMAP_MAYMOVE);
  if (moved == MAP_FAILED) return nullptr;
  AdviseHugePages(static_cast<char*>(moved), newBytes);
  return static_cast<char*>(moved);
}

void UnmapPages(char* pages, std::size_t bytes) {
  if (pages) munmap(pages, bytes);
}

}  // namespace platform
