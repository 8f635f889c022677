// VIEW WAITING .SKD FILE: nothing waiting, the waiting line shown from its own
// directory, the cancel, and a waiting schedule that cannot be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/types.h"
#include "execution/resident.h"
#include "execution/screen_action_fixture.h"
#include "execution/start_schedule.h"
#include "platform/host/host.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "support/numbered_help.h"

namespace {

const std::string no_process = "THERE IS NO RUNNING PROCESS ";
const std::string cancel_question = "CANCEL WAITING PROCESS Y/N? ";

class WaitingViewTest : public ScreenActionTest {
 protected:
  void window_is_erased() const {
    for (int row = 4; row <= 20; ++row) {
      EXPECT_EQ(row_text(row, 5, 74), "") << "row " << row;
    }
  }
};

TEST_F(WaitingViewTest, NothingWaitingShowsTheMessageAndTakesOnlyEscapeAndHelp) {
  fake.push_key('X');
  fake.push_key(key::enter);
  fake.push_extended(key::f2);
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(screen_text(18, 7, 28), no_process);
  EXPECT_EQ(row_text(4, 35, 12), "    VIEW");
  EXPECT_EQ(fake.bell_count, 0);

  fake.push_extended(key::f1);
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(shown_help_label(), "PAGE 17");

  back_in_menu();
  fake.push_extended(key::f1);
  fake.push_key(key::escape);  // leaves the help
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(screen_text(18, 7, 28), no_process);

  fake.push_key(key::escape);
  EXPECT_EQ(run(view_waiting_schedule), 1);
  window_is_erased();
}

TEST_F(WaitingViewTest, ShowsTheWaitingScheduleFromItsDirectoryWithTheLineHighlighted) {
  start_daily();
  work_in_root();
  set_current_file("WEEK");
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(screen_text(2, 9, 12), "DAILY   .SKD");
  EXPECT_TRUE(screen_attributes_are(2, 9, 12, 0x70));
  EXPECT_EQ(row_text(1, 0, 80), "CURRENT PATH:  C:\\JOBS");
  EXPECT_EQ(row_text(8, 6, 30), "C:\\UTIL\\BACKUP /A");
  EXPECT_EQ(row_text(9, 6, 30), "C:\\BAT\\CLEANUP");
  EXPECT_EQ(highlighted_list_row(), 0);
  EXPECT_EQ(screen_text(4, 5, 4), ".EXE");
  EXPECT_EQ(std::string(screen.current_file_name), "WEEK    .SKD");
  EXPECT_EQ(std::string(screen.current_path), "C:\\");

  fake.push_key(key::escape);
  EXPECT_EQ(run(view_waiting_schedule), 1);
  EXPECT_EQ(where(), "C:\\");
  EXPECT_EQ(row_text(1, 0, 80), "CURRENT PATH:  C:\\");
  EXPECT_EQ(pending_flag(), 1);
  window_is_erased();
}

TEST_F(WaitingViewTest, AWaitingContinueLineShowsC) {
  start_daily();
  set_clock(1988, 6, 15, 22, 0, 5);
  continue_with("DAILY", 1);
  program.continuation_mode = 0;
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(highlighted_list_row(), 1);
  EXPECT_EQ(row_text(9, 39, 7), "C");
  EXPECT_EQ(screen_text(4, 5, 4), ".BAT");
}

TEST_F(WaitingViewTest, HelpShowsPageSeventeenAndTheLinesComeBack) {
  start_daily();
  fake.push_extended(key::f1);
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(shown_help_label(), "PAGE 17");

  back_in_menu();
  fake.push_extended(key::f1);
  fake.push_key(key::escape);
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(highlighted_list_row(), 0);
  EXPECT_EQ(row_text(9, 6, 30), "C:\\BAT\\CLEANUP");
}

TEST_F(WaitingViewTest, CancelClearsThePendingFlagMarksTheEntryAndReturnsToTheUsersDirectory) {
  start_daily();
  work_in_root();
  fake.push_extended(key::f2);
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(screen_text(18, 7, 28), cancel_question);

  back_in_menu();
  fake.push_extended(key::f2);
  fake.push_key('y');
  EXPECT_EQ(run(view_waiting_schedule), 1);
  EXPECT_EQ(pending_flag(), 0);
  EXPECT_EQ(last_log_status(), "C");
  EXPECT_EQ(log_entries().size(), 1u);
  EXPECT_EQ(where(), "C:\\");
  window_is_erased();

  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(screen_text(18, 7, 28), no_process);
}

TEST_F(WaitingViewTest, CancelAnsweredNoKeepsTheRequest) {
  start_daily();
  fake.push_extended(key::f2);
  fake.push_key('N');
  fake.push_key('Q');
  EXPECT_EQ(run(view_waiting_schedule), -1);
  EXPECT_EQ(row_text(18, 7, 28), "");
  EXPECT_EQ(pending_flag(), 1);
  EXPECT_EQ(last_log_status(), "W");
  EXPECT_EQ(highlighted_list_row(), 0);
  EXPECT_EQ(fake.bell_count, 1);  // the Q after the answer
}

// The resident program starts the job while the question stands, and
// continuation mode marks its entry Finished before the answer comes.
class JobRunsAtTheAnswer : public FakeHost {
 public:
  JobRunsAtTheAnswer(const ResidentFixture& resident, const TempDrive& drive) : resident_(resident), drive_(drive) {}
  bool poll_key(int timeout_ms, DosKey& key) override {
    const bool got = FakeHost::poll_key(timeout_ms, key);
    if (got && key.first == 'Y') {
      resident_.write(387, std::string(1, '\0'));
      std::string log = drive_.read_file("VELMAK/VELMAK.LOG");
      log[log.size() - 3] = 'F';
      drive_.write_file("VELMAK/VELMAK.LOG", log);
    }
    return got;
  }

 private:
  const ResidentFixture& resident_;
  const TempDrive& drive_;
};

TEST_F(WaitingViewTest, AJobThatStartedWhileAskedIsNotMarkedCancelled) {
  start_daily();
  JobRunsAtTheAnswer host(resident, drive);
  set_host(&host);
  host.push_extended(key::f2);
  host.push_key('Y');
  EXPECT_EQ(run(view_waiting_schedule), 1);
  set_host(&fake);
  EXPECT_EQ(last_log_status(), "F");
  EXPECT_EQ(pending_flag(), 0);
}

// A waiting schedule whose directory or file has gone: the reason, then the
// menu again with nothing changed.
TEST_F(WaitingViewTest, AnUnreachableWaitingScheduleIsReportedAndChangesNothing) {
  struct Case {
    const char* name;
    const char* gone;
    int row;
    int column;
    std::string message;
  };
  const Case cases[] = {
      {"directory gone", "JOBS", 13, 18, "BAD PATHNAME, HIT <ENTER> TO CONTINUE "},
      {"file gone", "JOBS/DAILY.SKD", 18, 7, "ERROR IN OPENING FILE  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_daily();
    work_in_root();
    std::filesystem::remove_all(drive.root() / c.gone);
    const std::string log_before = log();
    EXPECT_EQ(run(view_waiting_schedule), -1);
    EXPECT_EQ(screen_text(c.row, c.column, static_cast<int>(c.message.size())), c.message);

    back_in_menu();
    fake.push_key(key::enter);
    EXPECT_EQ(run(view_waiting_schedule), 1);
    EXPECT_EQ(where(), "C:\\");
    EXPECT_EQ(pending_flag(), 1);
    EXPECT_EQ(log(), log_before);
    window_is_erased();
  }
}

}  // namespace
