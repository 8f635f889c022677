// START UP .SKD FILE on the full screen: the schedule shown, the question and
// its answers, help, another file, and the files that cannot be started.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "execution/screen_action_fixture.h"
#include "execution/start_schedule.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "support/numbered_help.h"

namespace {

const LineParts tonight{ProgramType::exe, "C:\\UTIL\\BACKUP /A", "10:00P", "06-15-88", "D"};
const LineParts after_it{ProgramType::bat, "C:\\BAT\\CLEANUP", "C", "", ""};
const std::string question = "DO YOU WISH TO START UP THIS SCHEDULE Y/N? ";
const std::string blank_file = "CANNOT STARTUP A BLANK FILE ";

class StartUpTest : public ScreenActionTest {
 protected:
  void SetUp() override {
    ScreenActionTest::SetUp();
    write_schedule("WEEK", {tonight, after_it});
    set_clock(1988, 6, 15, 21, 58, 30);
    from_menu("WEEK");
  }
  // The menu's state before START UP, with base as the current file ("" for none).
  void from_menu(const std::string& base) {
    enter_jobs(base);
    if (base.empty()) {
      set_current_file(nullptr);
    }
    back_in_menu();
  }
  bool nothing_handed_over() const { return request_bytes() == std::string(390, '\0') && log_entries().empty(); }
};

TEST_F(StartUpTest, ShowsTheScheduleWithoutHighlightAndAsks) {
  EXPECT_EQ(run(start_schedule), -1);
  EXPECT_EQ(row_text(4, 36, 10), " START UP");
  EXPECT_EQ(screen_text(2, 9, 12), "WEEK    .SKD");
  EXPECT_EQ(row_text(8, 6, 30), "C:\\UTIL\\BACKUP /A");
  EXPECT_EQ(row_text(8, 39, 7), "10:00P");
  EXPECT_EQ(row_text(9, 39, 7), "C");
  EXPECT_EQ(highlighted_list_row(), -1);
  EXPECT_TRUE(screen_attributes_are(8, 6, 17, 0x0E));
  EXPECT_EQ(screen_text(19, 7, 43), question);
  EXPECT_TRUE(nothing_handed_over());
}

TEST_F(StartUpTest, AnsweredNoWritesNothing) {
  const std::string file = drive.read_file("JOBS/WEEK.SKD");
  fake.push_key('n');
  EXPECT_EQ(run(start_schedule), 1);
  EXPECT_TRUE(nothing_handed_over());
  EXPECT_EQ(drive.read_file("JOBS/WEEK.SKD"), file);
  EXPECT_EQ(row_text(8, 6, 30), "");
  EXPECT_EQ(row_text(4, 36, 10), "");
}

TEST_F(StartUpTest, AnsweredYesHandsLineZeroOverAndLogsIt) {
  fake.push_key('Y');
  EXPECT_EQ(run(start_schedule), 1);
  EXPECT_EQ(request().relaunch_text, " VKCM C:\\JOBS WEEK \x01");
  EXPECT_EQ(request().delay_ticks, 1638u);
  ASSERT_EQ(log_entries().size(), 1u);
  EXPECT_EQ(log_entries()[0].substr(2, 17), "C:\\UTIL\\BACKUP /A");
  EXPECT_EQ(log_entries()[0][147], 'W');
  EXPECT_EQ(where(), "C:\\JOBS");
}

// The answer came before any look at the clock: the wait still counts from
// the moment of the answer, 9:59:40 P.
TEST_F(StartUpTest, TheWaitCountsFromTheMomentOfTheAnswer) {
  fake.set_clock(HostDateTime{1988, 6, 15, 21, 59, 40, 0});
  fake.push_key('Y');
  EXPECT_EQ(run(start_schedule), 1);
  EXPECT_EQ(request().delay_ticks, 1092u - (18 * 40 + 40 / 5));
}

TEST_F(StartUpTest, AStartThatFailsShowsWhyWaitsForEnterAndEndsNormally) {
  set_clock(1988, 6, 16, 8, 0, 0);
  write_schedule("WEEK", {{ProgramType::exe, "C:\\UTIL\\BACKUP", "10:00P", "06-15-88", ""}});
  fake.push_key('Y');
  EXPECT_EQ(run(start_schedule), -1);
  EXPECT_EQ(screen_text(18, 7, 47), " Schedule not started, check top time and date ");

  from_menu("WEEK");
  fake.push_key('Y');
  fake.push_key(key::enter);
  EXPECT_EQ(run(start_schedule), 1);
  EXPECT_TRUE(nothing_handed_over());
}

TEST_F(StartUpTest, HelpShowsPageEighteenThenTheScheduleAndTheQuestionAgain) {
  fake.push_extended(key::f1);
  EXPECT_EQ(run(start_schedule), -1);
  EXPECT_EQ(shown_help_label(), "PAGE 18");

  from_menu("WEEK");
  fake.push_extended(key::f1);
  fake.push_key(key::escape);  // leaves the help
  EXPECT_EQ(run(start_schedule), -1);
  EXPECT_EQ(row_text(8, 6, 30), "C:\\UTIL\\BACKUP /A");
  EXPECT_EQ(screen_text(19, 7, 43), question);
  EXPECT_EQ(row_text(4, 36, 10), " START UP");
}

TEST_F(StartUpTest, AnotherFileChosenWithF5IsShownAskedAboutAndStarted) {
  write_schedule("DAILY", {{ProgramType::com, "C:\\UTIL\\SWEEP", "11:00P", "06-15-88", ""}});
  fake.push_extended(key::f5);
  EXPECT_EQ(run(start_schedule), -1);
  // The list keeps the order the directory gives; find DAILY in it.
  const int daily = row_text(8, 7, 8) == "DAILY" ? 0 : 1;
  ASSERT_EQ(row_text(8, 7 + 10 * daily, 8), "DAILY");

  const auto choose_daily = [&] {
    from_menu("WEEK");
    fake.push_extended(key::f5);
    if (daily == 1) {
      fake.push_extended(key::right);
    }
    fake.push_key(key::enter);
  };
  choose_daily();
  EXPECT_EQ(run(start_schedule), -1);
  EXPECT_EQ(row_text(8, 6, 30), "C:\\UTIL\\SWEEP");
  EXPECT_EQ(row_text(9, 6, 30), "");
  EXPECT_EQ(screen_text(19, 7, 43), question);
  EXPECT_EQ(row_text(4, 36, 10), " START UP");

  choose_daily();
  fake.push_key('Y');
  EXPECT_EQ(run(start_schedule), 1);
  EXPECT_EQ(request().relaunch_text, " VKCM C:\\JOBS DAILY \x01");
}

TEST_F(StartUpTest, EscapeFromTheChooserOfF5StartsNothing) {
  fake.push_extended(key::f5);
  fake.push_key(key::escape);
  EXPECT_EQ(run(start_schedule), 27);
  EXPECT_TRUE(nothing_handed_over());
}

TEST_F(StartUpTest, ANamedFileWithoutLinesIsRefused) {
  write_schedule("EMPTY", {});
  from_menu("EMPTY");
  EXPECT_EQ(run(start_schedule), -1);
  EXPECT_EQ(screen_text(18, 7, 28), blank_file);

  from_menu("EMPTY");
  fake.push_key(key::enter);
  EXPECT_EQ(run(start_schedule), 27);
  EXPECT_TRUE(nothing_handed_over());
}

// Where a directory holds no schedule the chooser makes a new, empty one,
// which cannot be started either.
TEST_F(StartUpTest, ANewFileMadeByTheChooserIsRefusedAsBlank) {
  std::filesystem::remove(drive.root() / "JOBS" / "WEEK.SKD");
  from_menu("");
  fake.push_text("NEW");
  fake.push_key(key::enter);
  EXPECT_EQ(run(start_schedule), -1);
  EXPECT_EQ(screen_text(18, 7, 28), blank_file);

  std::filesystem::remove(drive.root() / "JOBS" / "NEW.SKD");
  from_menu("");
  fake.push_text("NEW");
  fake.push_key(key::enter);
  fake.push_key(key::enter);
  EXPECT_EQ(run(start_schedule), 27);
  EXPECT_TRUE(nothing_handed_over());
}

}  // namespace
