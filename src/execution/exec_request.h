// The request handed to the resident program: the program to run, its tail and
// directory, the wait in clock ticks, and the command line that starts the
// scheduler program again when the program has ended.
#pragma once

#include <cstddef>
#include <cstdint>

#include "execution/resident.h"
#include "schedule/schedule_record.h"

constexpr char carriage_return = '\r';

struct ExecRequest {
  uint8_t relaunch_length = 0;  // characters up to and including the line byte
  char relaunch_text[relaunch_text_size] = {};
  uint8_t tail_length = 0;  // characters before the CR
  char command_tail[command_tail_size] = {};
  char program_dir[request_path_size] = {};
  char program_path[request_path_size] = {};
  uint8_t pending = 0;
  uint8_t delay_ticks[4] = {};  // 32-bit little-endian
  uint8_t reserved = 0;
};

static_assert(sizeof(ExecRequest) == exec_request_size);
// The struct is copied into the block as it stands, so it must lay its fields
// where KIVO reads them.
static_assert(offsetof(ExecRequest, relaunch_length) == request_field::relaunch_length);
static_assert(offsetof(ExecRequest, relaunch_text) == request_field::relaunch_text);
static_assert(offsetof(ExecRequest, tail_length) == request_field::tail_length);
static_assert(offsetof(ExecRequest, command_tail) == request_field::command_tail);
static_assert(offsetof(ExecRequest, program_dir) == request_field::program_dir);
static_assert(offsetof(ExecRequest, program_path) == request_field::program_path);
static_assert(offsetof(ExecRequest, pending) == request_field::pending);
static_assert(offsetof(ExecRequest, delay_ticks) == request_field::delay_ticks);
static_assert(offsetof(ExecRequest, reserved) == request_field::reserved);

// Why a line cannot be handed over; the fields would not hold it.
enum class RequestProblem { none, command_tail_too_long, program_unusable, relaunch_text_too_long };

// program_path, program_dir, command_tail and tail_length for the line. A batch
// line runs the interpreter with " /C" and the batch file's name and arguments.
RequestProblem build_command(ExecRequest& request, const ScheduleRecord& line, const char* interpreter);
// relaunch_text and relaunch_length: blank, marker, blank, directory, blank,
// the padded name's base name, blank, the line byte, CR.
RequestProblem build_relaunch_text(ExecRequest& request, const char* directory, const char* padded_name,
                                   uint8_t line_byte);
void set_delay_ticks(ExecRequest& request, uint32_t ticks);
uint32_t delay_ticks_of(const ExecRequest& request);
// What to tell the user when a line cannot be handed over.
const char* request_problem_text(RequestProblem problem);
// The command interpreter for batch lines: COMSPEC, else COMMAND.COM in the
// scheduler directory, so that batch lines run on a machine without COMSPEC.
const char* batch_interpreter();
