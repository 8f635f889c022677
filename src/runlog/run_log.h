// The run log VELMAK.LOG in the scheduler directory: its making, its check at
// start-up, the Waiting entry of each hand-over and the update of the last entry.
#pragma once

#include <cstdint>
#include <cstdio>

#include "runlog/log_record.h"

// Writes the header alone into the current directory, replacing any VELMAK.LOG
// there whole; false, the old log as it was, when it is read-only or cannot be written.
bool create_run_log();
// Makes VELMAK.LOG anew in the current directory when it is missing or its header is wrong.
void check_run_log();
// Appends line (an index into the schedule table) as a Waiting entry, in the
// scheduler directory; the directory of screen.current_path is current again afterwards.
// False when the entry could not be written whole: the log is then as it was,
// and the caller tells the user (log_entry_lost_text).
bool append_run_log(int16_t line);
// Sets the status letter of the log's last record; the scheduler directory stays current.
// False when the letter did not reach the file (a log of no records needs none).
bool write_run_log(LogStatus status);
constexpr char log_entry_lost_text[] = "VELMAK.LOG NOT WRITTEN, THIS RUN IS NOT LOGGED ";
constexpr char log_update_lost_text[] = "VELMAK.LOG NOT UPDATED, THE RUN THAT ENDED SHOWS AS WAITING ";

// Reads the entry from_last entries before the last one (0: the last); false
// when there is no such entry. The scheduler directory stays current.
bool read_log_entry(int32_t from_last, LogEntry& entry);
// The header test of check_run_log on an open log: the name at offset 0 and the
// marker at offset 145.
bool run_log_header_is_valid(std::FILE* file);
// Reads record (1 the first entry) of an open log; false when the file ends
// before the record's status letter. The bytes past the file's end read as zero.
bool read_log_record(std::FILE* file, int32_t record, LogEntry& entry);
// INT 21h AH=23h on VELMAK.LOG of the current directory: its length in 150-byte
// records, a partial last record counting whole; 0 when there is no log.
int32_t log_records();
