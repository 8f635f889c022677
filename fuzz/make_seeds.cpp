// fuzz_seeds SEED_DIR VELMAK.HLP HELP_SOURCE RECORD_OBJECT: writes the seed
// corpus, one folder per fuzz target, with files made by the program's own
// writers: the editor's field checks and save, skdtext's text of those
// schedules, the run log's writers, the next-run engine handing lines to a
// resident block, the help compiler's input and output, and an object file
// holding the installation record.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/types.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_checks.h"
#include "editor/field_table.h"
#include "execution/prepare_next_run.h"
#include "execution/resident.h"
#include "kivo/rules/request_block.h"
#include "kivo/rules/resident_state.h"
#include "platform/dos/dos.h"
#include "platform/dos/history_record.h"
#include "platform/dos/resident_block_file.h"
#include "runlog/run_log.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_header.h"
#include "schedule/schedule_table.h"
#include "screen/keyboard.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "skdtext/schedule_text.h"
#include "support/fuzz_session.h"
#include "support/resident_fixture.h"

namespace {

namespace fs = std::filesystem;

// Set once by main before any writer runs; put_seed builds every output path below it.
fs::path seed_dir;

// Makes the target's folder on first use and replaces a seed of the same name, so a second run
// overwrites its own files. Seeds under names no longer written stay where they are.
void put_seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(seed_dir / target);
  std::ofstream out(seed_dir / target / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The stream is binary, so object and help files come through byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A schedule line as the user types it: command, start time, date, how often.
struct TypedLine {
  const char* command;
  // A time beginning with C makes a continue line; its date and how_often stay empty and are not
  // typed.
  const char* time;
  const char* date;
  const char* how_often;
};

// The check takes no argument: it reads the text from line_editor.edit_buffer and fills the line
// editor.current_line points at, so both must be set first. Clearing the buffer and copying one
// byte less than its size keeps the text terminated. Any result but 1 ends the whole run with
// status 1, so no seed is made from a refused field.
void type_field(const char* text, FieldCheck check) {
  std::memset(line_editor.edit_buffer, 0, edit_buffer_size);
  std::strncpy(line_editor.edit_buffer, text, edit_buffer_size - 1);
  if (check() != 1) {
    std::fprintf(stderr, "fuzz_seeds: the editor refused \"%s\"\n", text);
    std::exit(1);
  }
}

// The editor's checks fill the lines, its save writes the file; the bytes are
// WEEK.SKD as it then lies in C:\JOBS.
std::string typed_schedule(const std::vector<TypedLine>& lines) {
  // Needs prepare_drive first: that sets C:\JOBS and the file name WEEK, which the save uses and
  // the final read relies on. The lines stay in schedule_table afterwards, and the callers go on
  // to use them there.
  clear_schedule_storage();
  screen.current_window = window::editor;
  for (size_t i = 0; i < lines.size(); ++i) {
    editor.current_line = static_cast<int16_t>(i);
    // The count grows with the line being typed, so the table never claims lines that are still
    // blank: at i = 2 it is 3.
    schedule_table.line_count = static_cast<int16_t>(i + 1);
    type_field(lines[i].command, check_command_field);
    type_field(lines[i].time, check_time_field);
    if (lines[i].time[0] != 'C') {
      type_field(lines[i].date, check_date_field);
      type_field(lines[i].how_often, check_how_often_field);
    }
  }
  set_present_line_order();
  FUZZ_CHECK(create_schedule_header_file(screen.current_file_name));
  // With no lines only the header is written, so the first schedule gives a file without any
  // records.
  if (!lines.empty()) {
    FUZZ_CHECK(save_schedule(screen.current_file_name, RunMarks::all_due));
  }
  return FuzzSession::get().read_file("JOBS/WEEK.SKD");
}

// Called before each typed schedule, so that every one starts from the same drive, clock and
// current file.
void prepare_drive() {
  FuzzSession& session = FuzzSession::get();
  FakeHost& host = session.reset();
  // The fixed clock stands at 9:30:17 on 12-22-26, which puts the schedules' lines on both sides
  // of it: 9:00A that day is past, 9:41P is still to come.
  host.set_clock(HostDateTime{2026, 12, 22, 9, 30, 17, 0});
  // Errors of a check go to the report line rather than waiting for ENTER.
  program.start_option = 1;
  // Every command in schedules names one of these files without its extension, as \UTIL\BACKUP
  // does for BACKUP.EXE; a command for another program needs its file added here. Inside the loop
  // the name program hides the global one, which is meant again below.
  for (const char* program : {"UTIL/BACKUP.EXE", "UTIL/CLEAN.COM", "JOBS/HELLO.BAT", "JOBS/STAMP.EXE"}) {
    session.write_file(program, "");
  }
  session.make_directory("VELMAK");
  std::strcpy(program.scheduler_dir, "C:\\VELMAK");
  std::strcpy(screen.current_path, "C:\\JOBS");
  enter_directory(screen.current_path);
  read_current_path(1);
  set_current_file("WEEK");
  get_key(get_key_refresh_only);
}

// The log and block writers take schedules[2] by position: its first two lines are handed over and
// its third is logged as cancelled, so keep that entry in place when adding others.
const std::vector<std::vector<TypedLine>> schedules = {
    {},
    {{"hello", "9:41P", "12-22-26", "D"}},
    {{"C:\\UTIL\\BACKUP /A /B", "23:30", "12/23", "W"},
     {"\\UTIL\\CLEAN *.tmp", "C", "", ""},
     {"stamp", "10:00A", "1-2-27", "07"},
     {"hello once", "12:00A", "12-31-26", ""}},
    {{"hello 1", "9:00A", "12-22-26", "D"},
     {"hello 2", "9:10A", "12-22-26", "W"},
     {"hello 3", "C", "", ""},
     {"hello 4", "1:00P", "12-24-26", "31"},
     {"hello 5", "C", "", ""},
     {"stamp", "11:59P", "02-28-27", "1"},
     {"\\UTIL\\BACKUP", "0:00", "12-25-26", ""},
     {"\\UTIL\\CLEAN", "C", "", ""},
     {"hello 9", "6:00P", "01-01-27", "D"},
     {"hello 10", "C", "", ""}},
};

void write_schedule_seeds() {
  // Runs on through both loops: the four schedules take week0 to week3, and the typed fields start
  // at line4.
  int number = 0;
  for (const std::vector<TypedLine>& lines : schedules) {
    prepare_drive();
    const std::string bytes = typed_schedule(lines);
    const std::string name = "week" + std::to_string(number++) + ".skd";
    put_seed("schedule_file", name, bytes);
    put_seed("request", name, bytes);
    // The same lines as skdtext shows them, as the text reader's seeds.
    std::string text = schedule_text_title(screen.current_file_name) + "\n";
    // Reads the table typed_schedule has just filled, so it must come before the next schedule
    // clears it.
    for (int16_t line = 0; line < table_line_count(); ++line) {
      text += schedule_text_line(schedule_table.lines[line]) + "\n";
    }
    // The number was already raised for the .skd name; one less gives the text the same number as
    // its schedule.
    put_seed("schedule_text", "week" + std::to_string(number - 1) + ".txt", text);
  }
  // The typed fields themselves, one line each.
  for (const std::vector<TypedLine>& lines : schedules) {
    for (const TypedLine& line : lines) {
      // Joined by line breaks in the order the field_checks target splits them: command, time,
      // date, how often. A continue line ends in two empty fields.
      put_seed("field_checks", "line" + std::to_string(number++),
               std::string(line.command) + '\n' + line.time + '\n' + line.date + '\n' + line.how_often);
    }
  }
}

// The log as a run of hand-overs leaves it: header, then W, F and C entries.
void write_log_seeds() {
  prepare_drive();
  typed_schedule(schedules[2]);
  enter_directory(program.scheduler_dir);
  create_run_log();
  // Taken before any entry is appended, so this seed is the header alone.
  put_seed("run_log", "header.log", FuzzSession::get().read_file("VELMAK/VELMAK.LOG"));
  for (int16_t line = 0; line < table_line_count(); ++line) {
    append_run_log(line);
    write_run_log(line == 2 ? LogStatus::cancelled : LogStatus::finished);
  }
  // One more entry with no status written after it, so the log ends on a line still open beside
  // the four closed ones.
  append_run_log(0);
  put_seed("run_log", "entries.log", FuzzSession::get().read_file("VELMAK/VELMAK.LOG"));
}

// Blocks as velmak hands lines over, with the due moment KIVO stores beside.
void write_block_seeds() {
  // Must outlive the loop: find_resident has to find its block, and each pass reads the
  // handed-over bytes back from it.
  ResidentFixture resident;
  prepare_drive();
  typed_schedule(schedules[2]);
  FUZZ_CHECK(find_resident() != 0);
  for (int16_t line = 0; line < 2; ++line) {
    cycle.start_now = static_cast<int16_t>(line);
    FUZZ_CHECK(prepare_next_run(line) == 1);
    const std::string block = resident.read(0, resident_block_size);
    put_seed("resident_block", "handed_over" + std::to_string(line) + ".block", block);
    BlockBytes bytes{};
    std::memcpy(bytes.data(), block.data(), std::min(block.size(), bytes.size()));
    // The fingerprint is worked out before the call changes the block, so it is that of the
    // request as handed over.
    put_stored_due(bytes, {true, 1798189200000, request_fingerprint(bytes)});
    put_seed("resident_block", "due_stored" + std::to_string(line) + ".block", std::string(bytes.begin(), bytes.end()));
    // KIVO's record of the job it started for this request, the relaunch to follow.
    const JobReading reading = read_job(bytes);
    FUZZ_CHECK(reading.ok);
    // Written on top of the stored due moment, so the running seed carries both.
    put_run_record(bytes, {RunPhase::job, 0, 4242, 123456, reading.job.relaunch_text});
    put_seed("resident_block", "running" + std::to_string(line) + ".block", std::string(bytes.begin(), bytes.end()));
  }
  // The second pass left 1 in this shared field.
  cycle.start_now = 0;
}

void write_file_seeds(const fs::path& help_file, const fs::path& help_source, const fs::path& record_object) {
  put_seed("install_record", "record.o", file_bytes(record_object));
  put_seed("help_file", "VELMAK.HLP", file_bytes(help_file));
  put_seed("help_source", "velmak_help.txt", file_bytes(help_source));
  // The last text ends in byte 3, Ctrl-C, the one key the decoder reports as a break.
  const std::vector<std::string> keys = {"hello\r",        "\x1b[A\x1b[B\x1b[5~\x1b[6~", "\x1bOP\x1b[15~\x1b[17~",
                                         "\x1b[[A\x1b[1~", "\x1b[1;5C\x1b\x1b",          "\xc3\xbc\x7f\t\x1b[Z\x03"};
  const std::vector<std::string> countries = {
      "MDY-:12", "DMY.:24", "YMD/:24", "%m/%d/%Y\n%r", "%d.%m.%Y\n%H:%M:%S", "%Y-%m-%d\n%H.%M"};
  const std::vector<std::string> offsets = {"3600", "-86400", "+0", "3155760000"};
  const std::vector<std::string> paths = {"JOBS\nJOBS\\SUB\n..\nC:\\MY DOCS\nD:\\SUB\\..\\WEEK.SKD",
                                          "..\nWEEK.SKD\n\\DOCS\\.\nD:SUB\nWEEK    .SKD"};
  // One name is split into two literals because a hex escape takes in every hex digit that
  // follows: \x9C directly before "ber" would swallow the b and the e.
  const std::vector<std::string> host_names = {"christopher",
                                               "john.smith",
                                               "My Jobs",
                                               ".config",
                                               "\xC3\x9C"
                                               "ber",
                                               "WEEK.SKD",
                                               "archive.tar.gz",
                                               "bad\xFFname"};
  // Built by the log's own writer, so the seeds follow its format. One record has a tab inside a
  // text, the other an empty text and a zero time.
  const std::vector<std::string> history = {
      history_line({7, "C:\\JOBS", "NIGHTLY", 2, "C:\\JOBS\\STAMP A\tB", "C:\\JOBS\\STAMP.COM A", 1798199700000,
                    1798199700004, 1798199712345, RunOutcome::exited, 3}),
      history_line({8, "V:\\", "A", 10, "", "C:\\VELMAK\\COMMAND.COM /CX\\Y", 0, 5, 9, RunOutcome::signalled, 9})};
  // Each target has its own folder, so the names can start again at seed0. All the lists share one
  // type, which lets the pairs stand in a single initializer list.
  for (const auto& [target, texts] :
       {std::pair{"key_decoder", keys}, std::pair{"country", countries}, std::pair{"clock_offset", offsets},
        std::pair{"drive_map", paths}, std::pair{"host_name", host_names}, std::pair{"history_record", history}}) {
    for (size_t i = 0; i < texts.size(); ++i) {
      put_seed(target, "seed" + std::to_string(i), texts[i]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: fuzz_seeds SEED_DIR VELMAK.HLP HELP_SOURCE RECORD_OBJECT\n");
    return 2;
  }
  // Has to come before the writers, which all write below it.
  seed_dir = argv[1];
  write_schedule_seeds();
  write_log_seeds();
  write_block_seeds();
  write_file_seeds(argv[2], argv[3], argv[4]);
  return 0;
}
