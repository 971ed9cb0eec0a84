#pragma once
// One column of a grid's column table: which column it is, its caption, its
// visibility, how its texts sort and how they are aligned. A table is an
// array of these ended by an entry with Id 0; the grids show the visible
// entries in table order. Saved column layouts are these entries written
// byte for byte, so the layout below is fixed.

#include <cstdint>

#pragma pack(push, 1)
struct ColumnDescriptor {
  uint8_t Id;           // 1..255; 0 ends a table
  char Caption[37];     // zero-terminated Windows-1251; '|' breaks the line
  uint8_t Visible;      // 1 when the column is shown
  uint8_t Kind;         // the FieldKind by which the column sorts
  uint8_t RightAlign;   // 1 when the cells are drawn right-aligned
  uint8_t Reserved[4];  // zero
};
#pragma pack(pop)

static_assert(sizeof(ColumnDescriptor) == 45);

// The entries before the one with Id 0; 0 for no table.
inline int CountColumnDescriptors(const ColumnDescriptor* table) {
  int count = 0;
  if (table)
    while (table[count].Id != 0) ++count;
  return count;
}

// A visible entry for a built-in column table; the caption is cut to 36
// characters.
constexpr ColumnDescriptor MakeColumn(uint8_t id, const char* caption, uint8_t kind, bool rightAlign) {
  ColumnDescriptor column{};
  column.Id = id;
  for (int i = 0; caption[i] != '\0' && i < int(sizeof column.Caption) - 1; ++i) column.Caption[i] = caption[i];
  column.Visible = 1;
  column.Kind = kind;
  column.RightAlign = rightAlign ? 1 : 0;
  return column;
}
