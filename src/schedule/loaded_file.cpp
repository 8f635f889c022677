#include "schedule/loaded_file.h"

#include <cstdio>

#include "platform/dos/dos_file.h"
#include "schedule/schedule_record.h"

LoadedFile loaded_file;

namespace {

// The header and ten lines: every byte the editor loads.
constexpr size_t head_size = (1 + max_schedule_lines) * schedule_record_size;

}  // namespace

FileIdentity identify_schedule_file(const char* padded_name) {
  FileIdentity identity;
  std::FILE* file = padded_name == nullptr ? nullptr : dos_fopen(padded_name, "rb");
  if (file == nullptr) {
    return identity;
  }
  identity.stamp = dos_file_stamp(file);
  identity.head.resize(head_size);
  identity.head.resize(std::fread(identity.head.data(), 1, head_size, file));
  std::fclose(file);
  return identity;
}

void remember_loaded_file(const char* padded_name) { loaded_file.identity = identify_schedule_file(padded_name); }
