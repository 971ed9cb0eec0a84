#pragma once
// The records are packed, so a field may lie at any address, while the test
// macros and the containers take their arguments by reference. Copied hands
// them the field's value instead: EXPECT_EQ(Copied(record.Sum), 12.5).

template <class Value>
Value Copied(Value value) {
  return value;
}
