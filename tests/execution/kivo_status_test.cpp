// "kivo --status" after the real velmak -S handed a line over: the line is due
// after midnight of the scheduler's shifted clock.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "execution/end_to_end_fixture.h"
#include "execution/engine_fixture.h"
#include "execution/resident.h"
#include "support/json_reader.h"

namespace fs = std::filesystem;

namespace {

const fs::path bin_dir = VELMAK_BIN_DIR;

// "2026-12-26T02:30:00+01:00", the zone as +hh:mm.
std::string iso_local(std::tm moment) {
  char text[40] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &moment);
  const std::string shown = text;
  return shown.substr(0, shown.size() - 2) + ":" + shown.substr(shown.size() - 2);
}

class KivoStatusEndToEndTest : public EndToEndTest {
 protected:
  // kivo with the words; its exit status, what it printed in output.
  int kivo(const std::vector<std::string>& words, std::string& output) {
    const std::string name = "status" + std::to_string(runs_++);
    std::vector<std::string> command{(bin_dir / "kivo").string()};
    command.insert(command.end(), words.begin(), words.end());
    const int status = run(command, state_, name);
    output = read_text(state_ / (name + ".txt"));
    return status;
  }
  int runs_ = 0;
};

TEST_F(KivoStatusEndToEndTest, ShowsTheLineVelmakHandedOverDueAfterMidnightThenNothingThenNotResident) {
  set_clock_to(23 * 3600 + 10);  // 11:00:10 PM
  std::tm due = scheduler_moment(3 * 3600 + 29 * 60 + 50);
  due.tm_sec = 0;
  ASSERT_EQ(due.tm_hour * 60 + due.tm_min, 2 * 60 + 30) << "2:30 AM the next day";
  write_text(drive_ / "JOBS" / "NIGHT.SKD",
             header_record("NIGHT   .SKD") + record_bytes(make_line({ProgramType::com, "C:\\JOBS\\BACKUP /ALL",
                                                                     time_text(due), date_text(due), "D"})),
             fs::perms::owner_read | fs::perms::owner_write);
  start_kivo();
  ASSERT_EQ(start_schedule("night"), 0) << diagnostics();

  std::string output;
  ASSERT_EQ(kivo({"--status", "--json"}, output), 0) << output << diagnostics();
  const std::optional<JsonValue> status = parse_json(output);
  ASSERT_TRUE(status) << output;
  EXPECT_TRUE((*status)["resident"].boolean);
  EXPECT_EQ((*status)["pid"].number, kivo_pid_);
  const JsonValue& waiting = (*status)["waiting"];
  EXPECT_EQ(waiting["schedule_dir"].text, "C:\\JOBS");
  EXPECT_EQ(waiting["schedule"].text, "NIGHT");
  EXPECT_EQ(waiting["line"].number, 1);
  EXPECT_EQ(waiting["command"].text, "C:\\JOBS\\BACKUP /ALL");
  EXPECT_EQ(waiting["handed_over"].text, "C:\\JOBS\\BACKUP.COM /ALL");
  EXPECT_EQ(waiting["due"].text, iso_local(due));
  const double seconds = waiting["seconds"].number;
  EXPECT_LE(seconds, 3 * 3600 + 29 * 60 + 50);
  EXPECT_GT(seconds, 3 * 3600 + 29 * 60 + 20);

  ASSERT_EQ(kivo({"-s"}, output), 0);
  EXPECT_NE(output.find("A request waits: line 1 of C:\\JOBS\\NIGHT.SKD\n"
                        "  schedule's command: C:\\JOBS\\BACKUP /ALL\n"
                        "  handed over to run: C:\\JOBS\\BACKUP.COM /ALL\n"
                        "  due " +
                        iso_local(due) + ", in 3 h 29 min "),
            std::string::npos)
      << output;

  // Cancelled as the waiting view cancels it.
  ASSERT_NE(find_resident(), 0);
  clear_pending_flag();
  ASSERT_TRUE(comes_true([&] { return kivo({"-s"}, output) == 3; }, 100)) << output;
  EXPECT_NE(output.find("\nNothing waits.\n"), std::string::npos) << output;

  ASSERT_EQ(kivo({"-u"}, output), 0) << output;
  waitpid(kivo_pid_, nullptr, 0);
  kivo_pid_ = -1;
  ASSERT_EQ(kivo({"--status", "--json"}, output), 4) << output;
  EXPECT_EQ(output,
            "{\"state\":\"not_resident\",\"resident\":false,\"pid\":null,\"waiting\":null,\"running\":null,"
            "\"last_run\":null}\n");
}

}  // namespace
