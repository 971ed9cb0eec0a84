#pragma once
// Memory in whole pages straight from the system: blocks of a megabyte and
// more, and files mapped for reading. A block's pages are advised for huge
// pages where the system allows: memory touched for the first time then
// faults once per 2 MiB instead of once per 4 KiB, which is most of what
// filling a large block costs in a fresh process. A block is resized by
// remapping its pages, never by copying them. New pages read as zeros.

#include <cstddef>
#include <string_view>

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

// A whole file's bytes mapped read-only: read in place from the system's
// file cache, never copied into memory of the program's own, and gone from
// the program's memory with the mapping.
class MappedFile {
 public:
  // Maps `size` bytes of the open file; an empty file maps to no bytes.
  // Test the result: a mapping the system refuses gives none.
  MappedFile(int fd, std::size_t size);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  explicit operator bool() const { return mapped_; }
  std::string_view Bytes() const { return {bytes_, size_}; }

 private:
  char* bytes_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
};

}  // namespace platform
