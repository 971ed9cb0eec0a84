#pragma once
// A font as the settings and print settings files store it.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct FontSpec {
  char FaceName[32];  // zero-terminated Windows-1251, at most 31 characters
  int32_t Size;       // points
  uint8_t Bold;       // 1 = bold
  uint8_t Italic;     // 1 = italic
};
#pragma pack(pop)
static_assert(sizeof(FontSpec) == 38);
static_assert(offsetof(FontSpec, Size) == 32);
static_assert(offsetof(FontSpec, Bold) == 36);
static_assert(offsetof(FontSpec, Italic) == 37);
