#include "execution/resident.h"

#include <cstddef>
#include <cstring>

#include "common/types.h"
#include "execution/exec_request.h"
#include "platform/dos/resident.h"
#include "platform/host/install_record.h"

namespace {

uint16_t block_segment = 0;

}  // namespace

uint16_t find_resident() {
  uint16_t signature_offset = 0;
  const uint16_t segment = resident_interrupt(signature_offset);
  block_segment = 0;
  if (segment == 0) {
    return 0;
  }
  char signature[resident_signature_length] = {};
  far_copy_from(segment, signature_offset, signature, resident_signature_length);
  if (std::memcmp(signature, resident_signature, resident_signature_length) != 0) {
    return 0;
  }
  block_segment = segment;
  return segment;
}

void set_resident_dir(const char* directory) {
  if (block_segment == 0) {
    return;
  }
  char text[request_path_size] = {};
  std::strncpy(text, directory, sizeof text - 1);
  far_copy_to(block_segment, block_offset::scheduler_dir, text, std::strlen(text) + 1);
}

void take_over_installed_directory() {
  const InstallArea& area = installed_area();
  std::memset(program.scheduler_dir, 0, sizeof program.scheduler_dir);
  std::memcpy(program.scheduler_dir, area.directory, sizeof program.scheduler_dir - 1);
  set_resident_dir(program.scheduler_dir);
}

bool copy_request(const uint8_t* request) {
  return block_segment != 0 && far_copy_to(block_segment, block_offset::request, request, exec_request_size);
}

void read_request(uint8_t* request) {
  std::memset(request, 0, exec_request_size);
  if (block_segment != 0) {
    far_copy_from(block_segment, block_offset::request, request, exec_request_size);
  }
}

WaitingRequest read_waiting_request() {
  WaitingRequest waiting;
  if (block_segment == 0) {
    return waiting;
  }
  // The relaunch text as copied: directory, blank, base name, blank, line byte.
  uint8_t text[relaunch_text_size - 1] = {};
  far_copy_from(block_segment, block_offset::waiting_text, text, sizeof text);
  size_t i = 0;
  size_t n = 0;
  while (i < sizeof text && text[i] != ' ' && text[i] != 0 && n + 1 < sizeof waiting.directory) {
    waiting.directory[n++] = static_cast<char>(text[i++]);
  }
  ++i;
  n = 0;
  std::memset(waiting.base_name, ' ', 8);
  while (i < sizeof text && text[i] != ' ' && text[i] != 0 && n < 8) {
    waiting.base_name[n++] = static_cast<char>(text[i++]);
  }
  while (i < sizeof text && text[i] != ' ') {
    ++i;
  }
  ++i;
  if (i < sizeof text) {
    waiting.line_byte = text[i];
  }
  return waiting;
}

namespace {

uint64_t block_number(int offset, int width) {
  uint8_t bytes[8] = {};
  far_copy_from(block_segment, static_cast<uint16_t>(offset), bytes, static_cast<size_t>(width));
  uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

}  // namespace

std::optional<int64_t> ran_request_due() {
  if (block_segment == 0 || far_peek(block_segment, ran_record::mark) != 1) {
    return std::nullopt;
  }
  // The delay tells the request that ran from one copied since.
  if (block_number(ran_record::delay_ticks, 4) != block_number(block_offset::delay_ticks, 4)) {
    return std::nullopt;
  }
  return static_cast<int64_t>(block_number(ran_record::due_ms, 8)) / 1000;
}

uint8_t pending_flag() { return block_segment == 0 ? 0 : far_peek(block_segment, block_offset::pending); }

void clear_pending_flag() {
  if (block_segment != 0) {
    far_poke(block_segment, block_offset::pending, 0);
  }
}
