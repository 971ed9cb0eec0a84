// The id index against a walk over the table: dense ids (a position per
// id), scattered ids (bisection), repeated ids (the first record wins),
// and tables changed after the index was built.

#include "core/TableIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/StructuredArray.h"

namespace {

struct IdRecord {
  uint32_t Id;
  uint32_t Payload;
};

int32_t FirstPositionOf(const StructuredArray& table, uint32_t id) {
  for (int32_t i = 0; i < table.Count(); ++i)
    if (LeadingId(table.Data() + std::size_t(i) * sizeof(IdRecord)) == id) return i;
  return -1;
}

class IdIndexTest : public ::testing::Test {
 protected:
  void TearDown() override { DropTableIndex(&table); }

  void Fill(const std::vector<uint32_t>& ids) {
    table.Clear();
    for (const uint32_t id : ids) {
      const IdRecord record{id, uint32_t(table.Count())};
      table.Add(&record);
    }
    NoteTableChange();
  }

  // Every id in the table, a few around them and some far beyond.
  void ExpectLikeAWalk(const std::vector<uint32_t>& ids) {
    std::vector<uint32_t> probes = {1, 2, 3, 4096, 4097, 1u << 20, 0xFFFFFFFFu};
    for (const uint32_t id : ids)
      for (const uint32_t near : {id - 1, id, id + 1}) probes.push_back(near);
    for (const uint32_t id : probes) {
      const int32_t expected = id == 0 ? -1 : FirstPositionOf(table, id);
      EXPECT_EQ(IndexOfId(&table, id), expected) << "id " << id;
    }
  }

  IdRecord* data = nullptr;
  int32_t count = 0;
  StructuredArray table{&data, &count};
};

TEST_F(IdIndexTest, DenseIdsInAnyOrder) {
  std::vector<uint32_t> ids;
  for (uint32_t id = 1; id <= 3000; ++id) ids.push_back(id);
  std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
  Fill(ids);
  ExpectLikeAWalk(ids);
}

TEST_F(IdIndexTest, ScatteredIds) {
  std::mt19937 random(11);
  std::vector<uint32_t> ids;
  for (int i = 0; i < 500; ++i) ids.push_back(random() | 1u);
  Fill(ids);
  ExpectLikeAWalk(ids);
}

TEST_F(IdIndexTest, RepeatedIdsFindTheFirstRecord) {
  const std::vector<uint32_t> dense = {5, 3, 5, 1, 3, 3, 2, 5};
  Fill(dense);
  ExpectLikeAWalk(dense);
  const std::vector<uint32_t> scattered = {900000, 7, 900000, 123456789, 7, 123456789};
  Fill(scattered);
  ExpectLikeAWalk(scattered);
}

TEST_F(IdIndexTest, AChangedTableIsIndexedAgain) {
  Fill({1, 2, 3, 4});
  ExpectLikeAWalk({1, 2, 3, 4});
  // Moved from a dense range to a scattered one and back.
  Fill({4, 3, 4000000000u, 1});
  ExpectLikeAWalk({4, 3, 4000000000u, 1});
  table.RemoveAt(0);
  ExpectLikeAWalk({3, 4000000000u, 1});
  Fill({});
  ExpectLikeAWalk({});
}

// An edit in place that no change was noted for: a hit that no longer
// holds the id is never handed out.
TEST_F(IdIndexTest, AStaleHitIsNotReturned) {
  Fill({1, 2, 3});
  ASSERT_EQ(IndexOfId(&table, 2), 1);
  data[1].Id = 9;
  EXPECT_EQ(IndexOfId(&table, 2), -1);
  EXPECT_EQ(IndexOfId(&table, 9), 1);
}

}  // namespace
