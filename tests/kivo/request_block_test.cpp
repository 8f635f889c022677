#include "kivo/rules/request_block.h"

#include <gtest/gtest.h>

#include <functional>

#include "request_image.h"

namespace {

using Words = std::vector<std::string>;

TEST(SplitAtBlanks, KeepsTabsAndLineFeedsInsideWords) {
  const struct {
    std::string text;
    Words words;
  } rows[] = {
      {relaunch_text("C:\\JOBS", "DAILY", 1), {"VKCM", "C:\\JOBS", "DAILY", "\x01"}},
      {relaunch_text("C:\\JOBS", "DAILY", 9), {"VKCM", "C:\\JOBS", "DAILY", "\t"}},
      {relaunch_text("C:\\JOBS", "DAILY", 10), {"VKCM", "C:\\JOBS", "DAILY", "\n"}},
      {" /A  /B ", {"/A", "/B"}},
      {"", {}},
      {"   ", {}},
      {"a\tb", {"a\tb"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(split_at_blanks(row.text), row.words) << testing::PrintToString(row.text);
  }
}

TEST(ReadJob, TakesTheRequestApart) {
  BlockBytes block{};
  put_request(block, {relaunch_text("C:\\JOBS", "DAILY", 10), " /A", "C:\\UTIL", "BACKUP.EXE", 1638, "C:\\VELMAK"});
  const JobReading reading = read_job(block);
  ASSERT_TRUE(reading.ok) << reading.error;
  EXPECT_EQ(reading.job.program_dir, "C:\\UTIL");
  EXPECT_EQ(reading.job.program_path, "BACKUP.EXE");
  EXPECT_EQ(reading.job.program_arguments, Words{"/A"});
  EXPECT_EQ(split_at_blanks(reading.job.relaunch_text), (Words{"VKCM", "C:\\JOBS", "DAILY", "\n"}));
  EXPECT_EQ(reading.job.delay_ticks, 1638u);
  EXPECT_TRUE(request_pending(block));
  EXPECT_EQ(read_scheduler_dir(block), "C:\\VELMAK");
}

TEST(ReadJob, RefusesADamagedRequest) {
  const struct {
    const char* what;
    std::function<void(BlockBytes&)> damage;
  } rows[] = {
      {"re-invocation length beyond its field", [](BlockBytes& b) { b[block_offset::relaunch_length] = 127; }},
      {"re-invocation length of 255", [](BlockBytes& b) { b[block_offset::relaunch_length] = 255; }},
      {"zero byte as the line byte",
       [](BlockBytes& b) { b[block_offset::relaunch_text + b[block_offset::relaunch_length] - 1] = 0; }},
      {"tail length beyond its field", [](BlockBytes& b) { b[block_offset::tail_length] = 200; }},
      {"program directory without terminator",
       [](BlockBytes& b) { std::memset(b.data() + block_offset::program_dir, 'A', path_field_size); }},
      {"program name without terminator",
       [](BlockBytes& b) { std::memset(b.data() + block_offset::program_path, 'A', path_field_size); }},
      {"empty program name", [](BlockBytes& b) { b[block_offset::program_path] = 0; }},
      {"empty program directory", [](BlockBytes& b) { b[block_offset::program_dir] = 0; }},
  };
  for (const auto& row : rows) {
    BlockBytes block{};
    put_request(block, batch_request(3, 1));
    ASSERT_TRUE(read_job(block).ok);
    row.damage(block);
    const JobReading reading = read_job(block);
    EXPECT_FALSE(reading.ok) << row.what;
    EXPECT_FALSE(reading.error.empty()) << row.what;
  }
}

TEST(ReadJob, TakesFieldsThatFillTheirRoom) {
  const std::string longest_tail = " " + std::string(max_line_length - 1, 'x');
  const std::string longest_path(path_field_size - 1, 'P');
  BlockBytes block{};
  put_request(block, {relaunch_text("C:\\J", "D", 1), longest_tail, "C:\\", longest_path, 1, ""});
  const JobReading reading = read_job(block);
  ASSERT_TRUE(reading.ok) << reading.error;
  EXPECT_EQ(reading.job.program_path, longest_path);
  EXPECT_EQ(reading.job.program_arguments, Words{longest_tail.substr(1)});
}

TEST(ReadSchedulerDir, WantsATerminator) {
  BlockBytes block{};
  std::memset(block.data() + block_offset::scheduler_dir, 'D', path_field_size);
  EXPECT_FALSE(read_scheduler_dir(block));
}

TEST(RequestFingerprint, FollowsTheRequestButNotItsPendingFlag) {
  BlockBytes first{};
  put_request(first, batch_request(1, 100));
  BlockBytes cleared = first;
  cleared[block_offset::pending] = 0;
  BlockBytes other_line{};
  put_request(other_line, batch_request(2, 100));
  BlockBytes other_delay{};
  put_request(other_delay, batch_request(1, 101));
  EXPECT_EQ(request_fingerprint(first), request_fingerprint(cleared));
  EXPECT_NE(request_fingerprint(first), request_fingerprint(other_line));
  EXPECT_NE(request_fingerprint(first), request_fingerprint(other_delay));
}

}  // namespace
