#include "schedule/schedule_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_file.h"
#include "platform/host/host_replace.h"
#include "schedule/schedule_header.h"
#include "schedule/schedule_table.h"
#include "schedule/sort_schedule.h"
#include "schedule/time_rules.h"
#include "schedule_lines.h"
#include "screen/screen_state.h"
#include "support/fake_host.h"

namespace {

constexpr const char* week_name = "WEEK    .SKD";

std::string header_bytes(const char* padded_name) {
  std::string bytes(schedule_record_size, '\0');
  bytes.replace(0, std::strlen(padded_name), padded_name);
  bytes[13] = '\x1A';
  return bytes;
}

std::string file_bytes(const std::vector<ScheduleRecord>& lines, const char* padded_name = week_name) {
  std::string bytes = header_bytes(padded_name);
  for (const ScheduleRecord& line : lines) {
    bytes += record_bytes(line);
  }
  return bytes;
}

std::vector<ScheduleRecord> numbered_lines(int count) {
  std::vector<ScheduleRecord> lines;
  for (int i = 0; i < count; ++i) {
    const std::string command = "C:\\JOBS\\JOB" + std::to_string(i);
    lines.push_back(make_line(" 9:00A", "06-20-26", "D", command.c_str()));
  }
  return lines;
}

class ScheduleFileTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    drive.emplace('C');
    schedule_table = ScheduleTable{};
    std::strcpy(screen.current_file_name, week_name);
    screen.no_file = 0;
  }
  void TearDown() override {
    drive.reset();
    HostTest::TearDown();
  }

  void load_table(const std::vector<ScheduleRecord>& lines) {
    schedule_table = ScheduleTable{};
    std::copy(lines.begin(), lines.end(), schedule_table.lines);
    schedule_table.line_count = static_cast<int16_t>(lines.size());
    set_present_line_order();
  }
  std::string week_file() const { return drive->read_file("WEEK.SKD"); }

  std::optional<TempDrive> drive;
};

bool storage_is_zero_from(int offset) {
  return std::all_of(schedule_storage() + offset, schedule_storage() + schedule_storage_size,
                     [](uint8_t byte) { return byte == 0; });
}

TEST_F(ScheduleFileTest, ANewFileIsItsHeaderAloneAndLoadsEmpty) {
  ASSERT_TRUE(create_schedule_header_file(week_name));
  EXPECT_TRUE(std::filesystem::exists(drive->root() / "WEEK.SKD"));
  EXPECT_EQ(week_file(), header_bytes(week_name));

  std::memset(schedule_storage(), 0xAA, schedule_storage_size);
  schedule_table.line_count = 7;
  load_schedule(week_name);
  EXPECT_EQ(schedule_table.line_count, 0);
  EXPECT_TRUE(storage_is_zero_from(0));
}

TEST_F(ScheduleFileTest, LoadsEachFieldFromItsOffset) {
  std::string record(schedule_record_size, '\0');
  auto put = [&record](size_t offset, const std::string& text) { record.replace(offset, text.size(), text); };
  record[0] = 3;
  record[1] = 2;
  put(2, "C:\\BAT\\CLEAN /ALL");
  put(131, " 9:05A");
  put(138, "06-15-88");
  put(147, "W");
  // Bytes after a terminator belong to the field and come back unchanged.
  put(20, "OLD TEXT");
  record[149] = 'Q';
  drive->write_file("week.skd", header_bytes(week_name) + record);

  load_schedule(week_name);
  ASSERT_EQ(schedule_table.line_count, 1);
  const ScheduleRecord& line = schedule_table.lines[0];
  EXPECT_EQ(line.program_type, ProgramType::bat);
  EXPECT_EQ(line.run_mark, RunMark::has_run);
  EXPECT_STREQ(line.command_text, "C:\\BAT\\CLEAN /ALL");
  EXPECT_STREQ(line.start_time, " 9:05A");
  EXPECT_STREQ(line.start_date, "06-15-88");
  EXPECT_STREQ(line.how_often, "W");
  EXPECT_EQ(record_bytes(line), record);
  EXPECT_TRUE(storage_is_zero_from(schedule_record_size));
}

TEST_F(ScheduleFileTest, SavesInLineOrderAndKeepsTheTableInEditOrder) {
  const std::vector<ScheduleRecord> lines = numbered_lines(3);
  drive->write_file("WEEK.SKD", file_bytes(lines));
  load_table(lines);
  const int16_t order[] = {2, 0, 1};
  std::copy(std::begin(order), std::end(order), schedule_table.line_order);
  ASSERT_TRUE(save_schedule(week_name, RunMarks::kept));
  EXPECT_EQ(week_file(), file_bytes({lines[2], lines[0], lines[1]}));
  EXPECT_STREQ(schedule_table.lines[0].command_text, "C:\\JOBS\\JOB0");
}

TEST_F(ScheduleFileTest, AnOrderThatDoesNotNameEveryLineSavesThemAsTheyStand) {
  const std::vector<ScheduleRecord> lines = numbered_lines(3);
  drive->write_file("WEEK.SKD", file_bytes(lines));
  const int16_t bad_orders[][3] = {{7, -3, 1}, {1, 1, 0}, {0, 1, 3}};
  for (const auto& bad : bad_orders) {
    SCOPED_TRACE(std::to_string(bad[0]) + "," + std::to_string(bad[1]) + "," + std::to_string(bad[2]));
    load_table({lines[1], lines[0], lines[2]});
    std::copy(std::begin(bad), std::end(bad), schedule_table.line_order);
    ASSERT_TRUE(save_schedule(week_name, RunMarks::kept));
    EXPECT_EQ(week_file(), file_bytes({lines[1], lines[0], lines[2]}));
  }
}

TEST_F(ScheduleFileTest, ASaveAfterADeletionCutsTheFileToItsLines) {
  const std::vector<ScheduleRecord> lines = numbered_lines(4);
  drive->write_file("WEEK.SKD", file_bytes(lines));
  load_schedule(week_name);
  ASSERT_EQ(schedule_table.line_count, 4);
  // The editor removes line 1 and closes the gap.
  std::memmove(&schedule_table.lines[1], &schedule_table.lines[2], 3 * sizeof(ScheduleRecord));
  schedule_table.line_count = 3;
  schedule_table.lines_deleted = 1;
  set_present_line_order();
  ASSERT_TRUE(save_schedule(week_name, RunMarks::kept));
  EXPECT_EQ(week_file().size(), 150u * (3 + 1));
  EXPECT_EQ(week_file(), file_bytes({lines[0], lines[2], lines[3]}));
  EXPECT_EQ(schedule_table.lines_deleted, 0);
}

TEST_F(ScheduleFileTest, WithoutADeletionTheFileNeverShrinks) {
  const std::vector<ScheduleRecord> lines = numbered_lines(4);
  drive->write_file("WEEK.SKD", file_bytes(lines));
  load_table({lines[3], lines[2]});
  ASSERT_TRUE(save_schedule(week_name, RunMarks::kept));
  EXPECT_EQ(week_file(), file_bytes({lines[3], lines[2], lines[2], lines[3]}));
}

TEST_F(ScheduleFileTest, ASaveClearsTheRunMarksOnlyWhenTold) {
  struct Case {
    RunMarks run_marks;
    RunMark mark;
  };
  const Case cases[] = {
      {RunMarks::all_due, RunMark::due},
      {RunMarks::kept, RunMark::has_run},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.run_marks));
    std::vector<ScheduleRecord> lines = numbered_lines(2);
    for (ScheduleRecord& line : lines) {
      line.run_mark = RunMark::has_run;
    }
    drive->write_file("WEEK.SKD", file_bytes(lines));
    load_table(lines);
    ASSERT_TRUE(save_schedule(week_name, c.run_marks));
    const std::string bytes = week_file();
    EXPECT_EQ(static_cast<RunMark>(bytes[150 + 1]), c.mark);
    EXPECT_EQ(static_cast<RunMark>(bytes[300 + 1]), c.mark);
    EXPECT_EQ(schedule_table.lines[1].run_mark, c.mark);
  }
}

TEST_F(ScheduleFileTest, ASaveThatCannotOpenTheFileWritesNothingAndSaysSo) {
  const std::vector<ScheduleRecord> lines = numbered_lines(2);
  struct Case {
    const char* what;
    bool file_exists;
    int16_t lines_deleted;
  };
  const Case cases[] = {
      {"missing file", false, 0},
      {"read-only file", true, 0},
      {"read-only file after a deletion", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = drive->root() / "WEEK.SKD";
    std::filesystem::remove(path);
    if (c.file_exists) {
      drive->write_file("WEEK.SKD", file_bytes(lines));
      std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    }
    load_table({lines[1]});
    schedule_table.lines_deleted = c.lines_deleted;
    EXPECT_FALSE(save_schedule(week_name, RunMarks::kept));
    EXPECT_EQ(std::filesystem::exists(path), c.file_exists);
    EXPECT_EQ(schedule_table.lines_deleted, c.lines_deleted);
    if (c.file_exists) {
      EXPECT_EQ(week_file(), file_bytes(lines));
      std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    }
  }
}

bool fail_the_sync(ReplaceStep step) { return step != ReplaceStep::sync_file; }

TEST_F(ScheduleFileTest, ASaveThatFailsToWriteKeepsEveryOldLine) {
  const std::vector<ScheduleRecord> lines = numbered_lines(4);
  for (int16_t lines_deleted : {1, 0}) {
    SCOPED_TRACE(lines_deleted);
    drive->write_file("WEEK.SKD", file_bytes(lines));
    load_table({lines[3]});
    schedule_table.lines_deleted = lines_deleted;
    set_replace_fault_hook(fail_the_sync);
    const bool saved = save_schedule(week_name, RunMarks::kept);
    set_replace_fault_hook(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(week_file(), file_bytes(lines));
    EXPECT_EQ(schedule_table.lines_deleted, lines_deleted);
    // Once the disk takes it, the same save goes through.
    ASSERT_TRUE(save_schedule(week_name, RunMarks::kept));
    EXPECT_EQ(week_file(),
              lines_deleted != 0 ? file_bytes({lines[3]}) : file_bytes({lines[3], lines[1], lines[2], lines[3]}));
  }
}

TEST_F(ScheduleFileTest, WithNoFileChosenASaveCreatesNothing) {
  std::strcpy(screen.current_file_name, "   NO FILE  ");
  screen.no_file = 1;
  for (int16_t lines_deleted : {0, 1}) {
    SCOPED_TRACE(lines_deleted);
    load_table(numbered_lines(1));
    schedule_table.lines_deleted = lines_deleted;
    EXPECT_FALSE(save_schedule(chosen_file_name(), RunMarks::kept));
    EXPECT_TRUE(std::filesystem::is_empty(drive->root()));
  }
  screen.no_file = 0;
}

TEST_F(ScheduleFileTest, AFileCopiedUnderAnotherNameKeepsItsOldHeader) {
  ASSERT_TRUE(create_schedule_header_file("PAY     .SKD"));
  std::filesystem::copy_file(drive->root() / "PAY.SKD", drive->root() / "COPY.SKD");
  drive->write_file("SHORT.SKD", "PAY  ");
  drive->write_file("EMPTY.SKD", "");
  struct Case {
    const char* file;
    const char* expected_name;
    bool matches;
  };
  const Case cases[] = {
      {"PAY     .SKD", "PAY     .SKD", true},  {"COPY    .SKD", "COPY    .SKD", false},
      {"COPY    .SKD", "PAY     .SKD", true},  {"PAY     .SKD", "pay     .SKD", false},
      {"PAY     .SKD", "PAY.SKD", false},      {"SHORT   .SKD", "SHORT   .SKD", false},
      {"EMPTY   .SKD", "EMPTY   .SKD", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " as " + c.expected_name);
    std::FILE* file = dos_fopen(c.file, "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(schedule_header_matches(file, c.expected_name), c.matches);
    std::fclose(file);
  }
}

TEST_F(ScheduleFileTest, OfMoreThanTenLinesTheFirstTenAreLoadedAndTheRestStayInTheFile) {
  const std::vector<ScheduleRecord> lines = numbered_lines(12);
  drive->write_file("WEEK.SKD", file_bytes(lines));
  load_schedule(week_name);
  ASSERT_EQ(schedule_table.line_count, 10);
  EXPECT_STREQ(schedule_table.lines[9].command_text, "C:\\JOBS\\JOB9");
  EXPECT_TRUE(storage_is_zero_from(10 * schedule_record_size));

  std::swap(schedule_table.lines[0], schedule_table.lines[9]);
  ASSERT_TRUE(save_schedule(week_name, RunMarks::kept));
  std::vector<ScheduleRecord> expected = lines;
  std::swap(expected[0], expected[9]);
  EXPECT_EQ(week_file(), file_bytes(expected));
}

TEST_F(ScheduleFileTest, ShortAndDamagedFilesLoadWithinTheTable) {
  const std::string full = file_bytes(numbered_lines(2));
  struct Case {
    const char* what;
    std::string bytes;
    int16_t line_count;
  };
  std::string garbage(5000, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) {
    garbage[i] = static_cast<char>((i * 37 + 11) % 251 + 1);  // no NUL anywhere
  }
  const Case cases[] = {
      {"a partial last record", full.substr(0, 300 + 70), 2}, {"one byte of a record", full.substr(0, 301), 2},
      {"part of a header", full.substr(0, 100), 0},           {"an empty file", "", 0},
      {"garbage of 1000 bytes", garbage.substr(0, 1000), 6},  {"garbage of 5000 bytes", garbage, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drive->write_file("WEEK.SKD", c.bytes);
    load_schedule(week_name);
    ASSERT_EQ(schedule_table.line_count, c.line_count);
    const size_t loaded = std::min(c.bytes.size() > 150 ? c.bytes.size() - 150 : 0, size_t{10} * 150);
    const std::string lines_in_file = c.bytes.size() > 150 ? c.bytes.substr(150, loaded) : "";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(schedule_storage()), loaded), lines_in_file);
    EXPECT_TRUE(storage_is_zero_from(static_cast<int>(loaded)));

    // Whatever the lines hold, the rules over them stay inside their fields and end.
    current_time = moment(2026, 6, 15, 12, 0);
    for (int i = 0; i < schedule_table.line_count; ++i) {
      const ScheduleRecord& line = schedule_table.lines[i];
      StoredDate date = read_date_text(line.start_date);
      advance_date(date, line.how_often);
      day_number(date.month, date.day, date.yy);
    }
    sort_schedule();
    std::vector<int16_t> order(schedule_table.line_order, schedule_table.line_order + schedule_table.line_count);
    std::sort(order.begin(), order.end());
    for (int16_t i = 0; i < schedule_table.line_count; ++i) {
      EXPECT_EQ(order[i], i);
    }
  }
}

TEST_F(ScheduleFileTest, AMissingFileLoadsAsAnEmptyTable) {
  std::memset(schedule_storage(), 0x55, schedule_storage_size);
  schedule_table.line_count = 4;
  load_schedule("NONE    .SKD");
  EXPECT_EQ(schedule_table.line_count, 0);
  EXPECT_TRUE(storage_is_zero_from(0));
  EXPECT_EQ(schedule_file_records("NONE    .SKD"), 0);
}

}  // namespace
