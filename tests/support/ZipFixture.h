#pragma once
// Zip archives that the tests build and read with libzip directly, apart
// from the program's wrapper: to check what the wrapper wrote, and to hand
// it archives that it would never write itself (unsafe names, links,
// folders, executables, foreign name encodings).

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

// Bytes that do not compress, the same for the same seed.
inline std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// A buffer source that holds a copy of the bytes and frees it; nullptr when
// it cannot be made. Empty bytes get no copy: libzip frees none for an
// empty buffer.
inline zip_source_t* CopiedBufferSource(const std::string& bytes) {
  if (bytes.empty()) return zip_source_buffer_create(nullptr, 0, 0, nullptr);
  char* copy = static_cast<char*>(std::malloc(bytes.size()));
  if (!copy) return nullptr;
  std::memcpy(copy, bytes.data(), bytes.size());
  zip_source_t* source = zip_source_buffer_create(copy, bytes.size(), 1, nullptr);
  if (!source) std::free(copy);
  return source;
}

struct FixtureEntry {
  std::string name;  // the bytes stored as the name
  std::string content;
  // A non-ASCII name as UTF-8 with the UTF-8 flag, or its bytes without it.
  bool utf8Flag = true;
  mode_t mode = S_IFREG | 0644;  // Unix type and permissions; 0: a DOS-made entry
  zip_uint32_t dosAttributes = 0;
  bool stored = false;  // uncompressed, so that its bytes can be found and damaged
};

// libzip flags every name that is valid UTF-8; this takes the flag off the
// entry's local and central headers, found by the name that follows them.
inline void ClearUtf8Flag(std::string& zip, const std::string& name) {
  const auto clearAt = [&](std::size_t header, const char* signature, std::size_t flagsOffset) {
    if (zip.compare(header, 4, signature, 4) == 0) zip[header + flagsOffset + 1] &= ~0x08;
  };
  for (std::size_t at = zip.find(name); at != std::string::npos; at = zip.find(name, at + 1)) {
    if (at >= 30) clearAt(at - 30, "PK\x03\x04", 6);
    if (at >= 46) clearAt(at - 46, "PK\x01\x02", 8);
  }
}

// The bytes a buffer source holds (an archive written into it); empty when
// they cannot be read.
inline std::string BufferSourceBytes(zip_source_t* buffer) {
  std::string bytes;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
    bytes.resize(stat.size);
    if (zip_source_read(buffer, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) bytes.clear();
    zip_source_close(buffer);
  }
  return bytes;
}

// The bytes of an archive holding the entries in order; empty on failure.
inline std::string FixtureZipBytes(const std::vector<FixtureEntry>& entries) {
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr) : nullptr;
  if (!archive) {
    if (buffer) zip_source_free(buffer);
    return {};
  }
  zip_source_keep(buffer);
  bool ok = true;
  for (const FixtureEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    const zip_flags_t encoding = entry.utf8Flag ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
    const zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, encoding) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      ok = false;
      break;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const zip_uint8_t system = entry.mode != 0 ? ZIP_OPSYS_UNIX : ZIP_OPSYS_DOS;
    const zip_uint32_t attributes = static_cast<zip_uint32_t>(entry.mode) << 16 | entry.dosAttributes;
    ok = zip_file_set_external_attributes(archive, at, 0, system, attributes) == 0 &&
         (!entry.stored || zip_set_file_compression(archive, at, ZIP_CM_STORE, 0) == 0);
    if (!ok) break;
  }
  std::string bytes;
  if (ok && zip_close(archive) == 0) {
    bytes = BufferSourceBytes(buffer);
  } else {
    zip_discard(archive);
  }
  zip_source_free(buffer);
  for (const FixtureEntry& entry : entries)
    if (!entry.utf8Flag) ClearUtf8Flag(bytes, entry.name);
  return bytes;
}

// Entry name (as stored) to content; nullopt when the bytes are no archive
// or an entry cannot be read whole.
inline std::optional<std::map<std::string, std::string>> ReadZipEntries(const std::string& bytes) {
  if (bytes.empty()) return std::nullopt;
  zip_source_t* source = CopiedBufferSource(bytes);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    return std::nullopt;
  }
  std::map<std::string, std::string> entries;
  bool ok = true;
  for (zip_int64_t i = 0; ok && i < zip_get_num_entries(archive, 0); ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_file_t* file = zip_stat_index(archive, index, 0, &stat) == 0 ? zip_fopen_index(archive, index, 0) : nullptr;
    std::string content(file ? stat.size : 0, '\0');
    ok = file && zip_fread(file, content.data(), content.size()) == static_cast<zip_int64_t>(content.size());
    if (file) ok = zip_fclose(file) == 0 && ok;
    entries[zip_get_name(archive, index, ZIP_FL_ENC_RAW)] = content;
  }
  zip_discard(archive);
  if (!ok) return std::nullopt;
  return entries;
}

// Everything under the root, by its UTF-8 path relative to the root; folders
// end in '/'. Symbolic links are listed, never followed: the whole picture
// of where an extraction wrote.
inline std::set<std::string> EverythingUnder(const std::string& root) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string relative = entry.path().string().substr(root.size() + 1);
    if (entry.is_directory() && !entry.is_symlink()) relative += '/';
    found.insert(relative);
  }
  return found;
}
