#pragma once
// The scrambled form of the settings files and the print settings files.
// Such a file is the byte image of one fixed-size block: byte 0 holds a key
// drawn at every save, and every later byte j is stored XOR-ed with
// (key + j - 1) modulo 256. Byte 0 of a block in memory holds the key of
// the file it came from and means nothing else.

#include <cstddef>
#include <cstdint>
#include <string>

// A key from 32 to 232, taken from the clock's milliseconds.
uint8_t NewScrambleKey();

// Byte i of the buffer becomes byte i XOR ((key + i) mod 256). The same
// call restores the bytes.
void XorScramble(void* buffer, std::size_t length, uint8_t key);

// Reads the first `size` (at least 1) bytes of the file and unscrambles them
// into the block. A missing or unreadable file, or one shorter than the
// block, leaves the block as it was and gives false; a longer file gives
// its first bytes.
bool LoadScrambledBlock(const std::string& path, void* block, std::size_t size);

// Writes the block (at least 1 byte) scrambled with a new key, through
// SafeWriteFile: on failure the old file stays and the result is false. The
// block itself is not changed.
bool SaveScrambledBlock(const std::string& path, const void* block, std::size_t size);
