#pragma once
// Memory in whole pages straight from the system: blocks of a megabyte and
// more. A block's pages are advised for huge pages where the system allows:
// memory touched for the first time then faults once per 2 MiB instead of
// once per 4 KiB, which is most of what filling a large block costs in a
// fresh process. A block is resized by remapping its pages, never by
// copying them. New pages read as zeros.

#include <cstddef>

namespace platform {

// What a block of `bytes` really takes: whole huge pages from 2 MiB on,
// whole pages below. Every size handed to the functions below is one of
// these.
std::size_t PagedSize(std::size_t bytes);
// Null when the system refuses.
char* MapPages(std::size_t bytes);
// The block at its new size, maybe moved; null when the system refuses,
// the block then staying as it was.
char* RemapPages(char* pages, std::size_t oldBytes, std::size_t newBytes);
void UnmapPages(char* pages, std::size_t bytes);


}  // namespace platform
