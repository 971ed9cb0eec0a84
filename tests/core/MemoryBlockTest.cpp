/*
 * Exercises MemoryBlock as a growable byte buffer with a size, a capacity and a growth step. It
 * checks how capacity is rounded when the block grows, how Insert and Delete move or pad bytes,
 * and what Clear and a failed LoadFromFile keep. It also checks that large blocks built by many
 * appends grow geometrically and keep their bytes. Results are read through Data and Size, and
 * Contents turns them into a std::string for comparison.
 */
#include "core/MemoryBlock.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/TestFolder.h"

namespace {
std::string Contents(const MemoryBlock& block) { return std::string(block.Data(), static_cast<size_t>(block.Size())); }
}  // namespace

// When an append goes past the capacity, the capacity is rounded up to a whole multiple of the
// step. A step of 100 turns 250 bytes into 300, a step of 1 gives exactly 7, and the fallback step
// turns 250 into 256.
TEST(MemoryBlock, GrowsInWholeSteps) {
  struct Case { int32_t step; int32_t append; int32_t capacity; };
  const Case cases[] = {
      {0, 250, 256},      // a step of 0 keeps 128
      {20000, 250, 256},  // so does one above 16384
      {100, 250, 300},
      {1, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    MemoryBlock block(0, c.step);
    // A null source still grows Size by the given length, and 1 means the append succeeded.
    ASSERT_EQ(block.Append(nullptr, c.append), 1);
    EXPECT_EQ(block.Capacity(), c.capacity);
    EXPECT_EQ(block.Size(), c.append);
  }
  // A fresh block already owns one step of capacity, all zero bytes, while its Size is 0.
  MemoryBlock fresh(0, 64);
  EXPECT_EQ(fresh.Capacity(), 64);
  EXPECT_EQ(fresh.Size(), 0);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(fresh.Data()[i], 0);
}

// Insert inside the data moves the tail up. Past the end it fills the gap with zeros, so inserting
// at 10 in an 8-byte block puts two zeros before "Z". A null source inserts zeros, a zero length
// succeeds with no change, and a negative position fails and leaves Size at 13.
TEST(MemoryBlock, InsertMovesTheTailOrFillsTheGapWithZeros) {
  MemoryBlock block(0, 4);
  ASSERT_EQ(block.Append("abcdef", 6), 1);
  ASSERT_EQ(block.Insert(2, "XY", 2), 1);
  EXPECT_EQ(Contents(block), "abXYcdef");
  ASSERT_EQ(block.Insert(10, "Z", 1), 1);
  EXPECT_EQ(Contents(block), std::string("abXYcdef\0\0Z", 11));
  ASSERT_EQ(block.Insert(0, nullptr, 2), 1);
  EXPECT_EQ(Contents(block), std::string("\0\0abXYcdef\0\0Z", 13));
  EXPECT_EQ(block.Insert(3, "q", 0), 1);
  EXPECT_EQ(block.Insert(-1, "q", 1), 0);
  EXPECT_EQ(block.Size(), 13);
}

// Delete removes bytes at the position and moves the tail down. When position plus length reaches
// the end, it cuts at the position. A position at or past the end, a negative position or a zero
// length changes nothing.
TEST(MemoryBlock, DeleteMovesDownOrCutsAtThePosition) {
  struct Case { int32_t position; int32_t length; const char* left; };
  const Case cases[] = {
      {2, 3, "abfgh"},
      {5, 100, "abcde"},  // past the end: cut at the position
      {5, 3, "abcde"},    // exactly to the end
      {8, 1, "abcdefgh"},
      {-1, 1, "abcdefgh"},
      {3, 0, "abcdefgh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + "," + std::to_string(c.length));
    MemoryBlock block(0, 0);
    block.Append("abcdefgh", 8);
    block.Delete(c.position, c.length);
    EXPECT_EQ(Contents(block), c.left);
  }
}

// Clear sets Size to 0 but keeps the capacity. Reserving that capacity then succeeds without
// growth, and reserving one byte more grows the block.
TEST(MemoryBlock, ClearKeepsTheMemory) {
  MemoryBlock block(0, 16);
  block.Append(nullptr, 100);
  const int32_t capacity = block.Capacity();
  block.Clear();
  EXPECT_EQ(block.Size(), 0);
  EXPECT_EQ(block.Capacity(), capacity);
  EXPECT_EQ(block.Reserve(capacity), 1);
  EXPECT_EQ(block.Reserve(capacity + 1), 1);
  EXPECT_GE(block.Capacity(), capacity + 1);
}

// A missing file returns false and leaves the old bytes. A readable file replaces them with the
// whole file, and appends work afterwards.
TEST(MemoryBlock, LoadFromFileTakesTheWholeFile) {
  TestFolder folder;
  WriteTextFile(folder / "page.htm", "<html>\r\n</html>");
  MemoryBlock block(0, 0);
  block.Append("old", 3);
  EXPECT_FALSE(block.LoadFromFile(folder / "missing.htm"));
  EXPECT_EQ(Contents(block), "old");
  ASSERT_TRUE(block.LoadFromFile(folder / "page.htm"));
  EXPECT_EQ(Contents(block), "<html>\r\n</html>");
  EXPECT_EQ(block.Append("!", 1), 1);
  EXPECT_EQ(Contents(block), "<html>\r\n</html>!");
}

// A table built record by record: the block grows at least twice as large
// each time, so it moves a few dozen times at most, not once per step, and
// keeps its bytes also when it moves to pages of its own (a megabyte on).
TEST(MemoryBlock, BuiltPieceByPieceItGrowsGeometricallyAndKeepsItsBytes) {
  MemoryBlock block(0, 16384);
  int growths = 0;
  for (uint32_t i = 0; i < 600000; ++i) {
    const int32_t capacity = block.Capacity();
    ASSERT_EQ(block.Append(&i, sizeof i), 1);
    // A growth is counted whenever an append changes the capacity. 600000 four-byte appends, 2.4
    // million bytes from 16384, may cause at most 12 growths, and the final capacity stays within
    // twice the size.
    growths += block.Capacity() != capacity;
  }
  EXPECT_LE(growths, 12);
  EXPECT_LE(block.Capacity(), 2 * block.Size());
  for (uint32_t i = 0; i < 600000; ++i) {
    uint32_t stored = 0;
    std::memcpy(&stored, block.Data() + i * sizeof i, sizeof stored);
    ASSERT_EQ(stored, i);
  }
}

// A 3 MiB block, 3 << 20 bytes, goes through the same Insert, Delete, Clear and LoadFromFile steps
// as the small blocks. Clear keeps at least the 3 MiB of capacity, and a small file then loads
// into it.
TEST(MemoryBlock, ALargeBlockInsertsDeletesAndLoadsLikeASmallOne) {
  TestFolder folder;
  WriteTextFile(folder / "page.htm", "<html>");
  const std::string large(std::size_t(3) << 20, 'x');
  MemoryBlock block(0, 0);
  ASSERT_EQ(block.Append(large.data(), int32_t(large.size())), 1);
  ASSERT_EQ(block.Insert(1, "ab", 2), 1);
  block.Delete(0, 1);
  EXPECT_EQ(Contents(block), "ab" + large.substr(1));
  block.Clear();
  EXPECT_GE(block.Capacity(), int32_t(large.size()));
  ASSERT_TRUE(block.LoadFromFile(folder / "page.htm"));
  EXPECT_EQ(Contents(block), "<html>");
}
