// A .SKD file of any bytes, each of its lines handed over as START UP and
// continuation mode hand lines over. Every request velmak writes is one that
// KIVO accepts, relaunching velmak on the same directory, schedule and line;
// VIEW WAITING reads the same back; its wait is one tick or a minute-based
// delay that KIVO can take apart; a refused start leaves nothing pending.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/types.h"
#include "execution/prepare_next_run.h"
#include "execution/resident.h"
#include "kivo/rules/delay_decode.h"
#include "kivo/rules/request_block.h"
#include "platform/dos/dos.h"
#include "platform/dos/resident_block_file.h"
#include "runlog/run_log.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_table.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/screen_state.h"
#include "support/fuzz_session.h"
#include "support/resident_fixture.h"

namespace {

constexpr char directory[] = "C:\\JOBS";

BlockBytes read_resident_block(const ResidentFixture& resident) {
  const std::string bytes = resident.read(0, resident_block_size);
  BlockBytes block{};
  std::memcpy(block.data(), bytes.data(), std::min(bytes.size(), block.size()));
  return block;
}

void check_handed_over(const BlockBytes& block, int16_t index) {
  FUZZ_CHECK(request_pending(block));
  const JobReading reading = read_job(block);
  FUZZ_CHECK(reading.ok);
  const std::vector<std::string> relaunch = {message_text(msg::marker), directory, "WEEK",
                                             std::string(1, static_cast<char>(index + 1))};
  FUZZ_CHECK(split_at_blanks(reading.job.relaunch_text) == relaunch);
  const uint32_t ticks = reading.job.delay_ticks;
  if (ticks != 1) {
    const std::optional<MinuteDelay> delay = decode_delay(ticks);
    FUZZ_CHECK(delay.has_value());
    FUZZ_CHECK(delay->second == current_time.second);
  }
  const WaitingRequest waiting = read_waiting_request();
  FUZZ_CHECK(std::strcmp(waiting.directory, directory) == 0);
  FUZZ_CHECK(std::memcmp(waiting.base_name, "WEEK    ", 8) == 0);
  FUZZ_CHECK(waiting.line_byte == index + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ResidentFixture resident;
  FuzzSession& session = FuzzSession::get();
  FakeHost& host = session.reset();
  host.set_clock(HostDateTime{2026, 12, 22, 9, 30, 17, 0});
  session.write_file("JOBS/WEEK.SKD", input_text(data, size));
  session.make_directory("VELMAK");
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  std::strcpy(screen.current_path, directory);
  enter_directory(screen.current_path);
  set_current_file("WEEK");
  program.continuation_mode = 1;
  FUZZ_CHECK(find_resident() != 0);
  get_key(get_key_refresh_only);

  load_schedule(screen.current_file_name);
  const int16_t line_count = table_line_count();
  for (int16_t index = 0; index < line_count; ++index) {
    resident.write(block_offset::request, std::string(exec_request_size, '\0'));
    enter_directory(program.scheduler_dir);
    const int32_t records_before = log_records();
    enter_directory(screen.current_path);
    const int16_t handed_over = prepare_next_run(index);
    const BlockBytes block = read_resident_block(resident);
    enter_directory(program.scheduler_dir);
    const int32_t records_after = log_records();
    enter_directory(screen.current_path);
    if (handed_over == 1) {
      check_handed_over(block, index);
      FUZZ_CHECK(records_after == (records_before == 0 ? 2 : records_before + 1));
    } else {
      FUZZ_CHECK(handed_over == 0 && !request_pending(block));
      FUZZ_CHECK(records_after == records_before);
    }
  }
  return 0;
}
