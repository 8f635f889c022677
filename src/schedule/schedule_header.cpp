#include "schedule/schedule_header.h"

#include <cstring>

#include "platform/dos/dos_file.h"
#include "schedule/schedule_record.h"

bool write_schedule_header(std::FILE* file, const char* padded_name) {
  ScheduleHeader header;
  std::memcpy(header.name, padded_name, strnlen(padded_name, header_name_size - 1));
  return std::fwrite(&header, sizeof header, 1, file) == 1;
}

bool create_schedule_header_file(const char* padded_name) {
  return dos_replace_file(padded_name, false,
                          [padded_name](std::FILE* file) { return write_schedule_header(file, padded_name); });
}

bool schedule_header_matches(std::FILE* file, const char* padded_name) {
  char name[header_name_size + 1] = {};
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    return false;
  }
  // A file shorter than the name leaves zeros, which cannot match a padded name.
  if (std::fread(name, 1, header_name_size, file) == 0) {
    return false;
  }
  return std::strncmp(name, padded_name, header_name_size) == 0;
}
