// The block file of any bytes as KIVO reads it when it changes: the request
// taken apart, its due moment worked out and stored, the record of what it runs
// read back. A file cut short reads as zeros; an accepted request has a program
// and arguments without blanks or zeros; storing the due moment or the run
// record changes neither the request nor its fingerprint. "kivo --status" of
// the block, its schedule line read through the drive map, is plain UTF-8 text
// and one line of JSON that reads back, with the exit status it implies; the
// schedule it names holds the same bytes as the block.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kivo/block_io.h"
#include "kivo/resident.h"
#include "kivo/rules/delay_decode.h"
#include "kivo/rules/due_moment.h"
#include "kivo/rules/job_paths.h"
#include "kivo/rules/request_block.h"
#include "kivo/rules/resident_state.h"
#include "kivo/schedule_command.h"
#include "kivo/status_report.h"
#include "kivo/status_text.h"
#include "support/fuzz_session.h"
#include "support/json_reader.h"

namespace {

constexpr int64_t notice_ms = 1798189200000;  // 2026-12-25 00:20 UTC

bool holds_no_blank_or_zero(const std::string& word) {
  return !word.empty() && word.find(' ') == std::string::npos && word.find('\0') == std::string::npos;
}

bool printable(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

void check_job(const Job& job) {
  FUZZ_CHECK(!job.program_dir.empty() && job.program_dir.size() < path_field_size);
  FUZZ_CHECK(!job.program_path.empty() && job.program_path.size() < path_field_size);
  FUZZ_CHECK(std::all_of(job.program_arguments.begin(), job.program_arguments.end(), holds_no_blank_or_zero));
  const std::vector<std::string> relaunch = split_at_blanks(job.relaunch_text);
  FUZZ_CHECK(std::all_of(relaunch.begin(), relaunch.end(), holds_no_blank_or_zero));
  // What KIVO logs of a request and of its relaunch stays one line of plain text.
  FUZZ_CHECK(printable(describe_job(job)));
  FUZZ_CHECK(printable(describe_relaunch("C:\\VELMAK", job.relaunch_text)));
  const int64_t due = due_moment_ms(job.delay_ticks, notice_ms);
  // Never before the minute of the hand-over, never beyond the longest wait.
  FUZZ_CHECK(due >= notice_ms - 60000);
  FUZZ_CHECK(due <= notice_ms + ticks_to_ms(job.delay_ticks) + 2 * 3600 * 1000);
  resolve_program(job.program_dir, job.program_path);
}

// The record of what KIVO runs reads back as it was written, touching nothing
// of the request.
void check_run_record(const BlockBytes& block, uint32_t fingerprint) {
  const RunRecord record = read_run_record(block);
  if (record.phase == RunPhase::idle) {
    return;
  }
  FUZZ_CHECK(record.relaunch.size() <= max_line_length && record.relaunch.find('\0') == std::string::npos);
  FUZZ_CHECK(printable(describe_relaunch("C:\\VELMAK", record.relaunch)));
  BlockBytes written = block;
  put_run_record(written, record);
  const RunRecord again = read_run_record(written);
  FUZZ_CHECK(again.phase == record.phase && again.retries == record.retries && again.pid == record.pid &&
             again.started == record.started && again.relaunch == record.relaunch &&
             again.relay_pid == record.relay_pid && again.relay_started == record.relay_started);
  FUZZ_CHECK(request_fingerprint(written) == fingerprint);
  FUZZ_CHECK(std::equal(written.begin(), written.begin() + state_offset::run_phase, block.begin()));
}

// Well-formed UTF-8 without control characters but the line ends.
bool plain_utf8(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 0;
    if (length == 0 || at + length > text.size() || (lead < 0x20 && lead != '\n') || lead == 0x7f) {
      return false;
    }
    for (size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
        return false;
      }
    }
    at += length;
  }
  return true;
}

void check_status(const BlockBytes& block) {
  StatusSources sources;
  sources.now_ms = notice_ms;
  sources.lookup = read_schedule_command;
  // The run record's process counts as alive, so that it is shown.
  const uint64_t started = read_run_record(block).started;
  sources.process_start = [started](pid_t) { return started; };
  sources.boot_ticks_to_ms = [](uint64_t ticks) { return static_cast<int64_t>(ticks % (uint64_t{1} << 40)); };
  for (const bool resident : {true, false}) {
    const KivoStatus status = read_status(block, resident, sources);
    const int exit_code = status_exit_code(status);
    // 0 waits, 5 a job runs, 6 continuation mode runs, 3 neither; 4 not resident.
    const bool running_code = exit_code == 5 || exit_code == 6;
    FUZZ_CHECK(resident ? exit_code == 0 || exit_code == 3 || running_code : exit_code == 4);
    FUZZ_CHECK(running_code == (resident && status.running.has_value() && exit_code != 0));
    FUZZ_CHECK(plain_utf8(status_text(status, notice_ms)));
    const std::string json = status_json(status, notice_ms);
    FUZZ_CHECK(json.find('\n') == json.size() - 1);
    const std::optional<JsonValue> parsed = parse_json(json);
    FUZZ_CHECK(parsed && (*parsed)["resident"].boolean == resident);
    const JsonValue& waiting = (*parsed)["waiting"];
    FUZZ_CHECK((waiting.kind == JsonValue::Kind::object) == status.waiting.has_value());
    FUZZ_CHECK(exit_code != 0 || waiting.has("due"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = FuzzSession::get();
  session.reset();
  session.write_file("resident.block", input_text(data, size));
  const std::string path = (session.root() / "resident.block").string();
  const int fd = open(path.c_str(), O_RDWR);
  FUZZ_CHECK(fd >= 0);
  BlockBytes block{};
  FUZZ_CHECK(read_block(fd, block));
  for (size_t at = 0; at < block.size(); ++at) {
    FUZZ_CHECK(block[at] == (at < size ? data[at] : 0));
  }

  read_scheduler_dir(block);
  read_resident_pid(block);
  const uint32_t fingerprint = request_fingerprint(block);
  const JobReading reading = read_job(block);
  FUZZ_CHECK(reading.ok == reading.error.empty());
  if (reading.ok) {
    check_job(reading.job);
  }

  check_run_record(block, fingerprint);
  // The schedule the seeds' requests name holds the same bytes: its command
  // texts are as untrusted as the block's.
  session.write_file("JOBS/WEEK.SKD", input_text(data, size));
  check_status(block);

  const StoredDue stored = read_stored_due(block);
  if (stored.present && stored.fingerprint == fingerprint) {
    close(fd);
    return 0;
  }
  const BlockBytes request_before = block;
  const StoredDue due{true, due_moment_ms(request_delay_ticks(block), notice_ms), fingerprint};
  put_stored_due(block, due);
  FUZZ_CHECK(write_block_range(fd, block, state_offset::due_mark, state_offset::end - state_offset::due_mark));
  BlockBytes reread{};
  FUZZ_CHECK(read_block(fd, reread));
  close(fd);
  const StoredDue back = read_stored_due(reread);
  FUZZ_CHECK(back.present && back.due_ms == due.due_ms && back.fingerprint == fingerprint);
  FUZZ_CHECK(request_fingerprint(reread) == fingerprint);
  FUZZ_CHECK(std::equal(reread.begin(), reread.begin() + state_offset::due_mark, request_before.begin()));
  FUZZ_CHECK(std::equal(reread.begin() + state_offset::end, reread.end(), request_before.begin() + state_offset::end));
  return 0;
}
