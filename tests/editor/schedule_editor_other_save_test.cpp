// A save over a file that another program has saved since the editor loaded it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "schedule/schedule_table.h"
#include "schedule_editor_fixture.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

using namespace editor_keys;
namespace fs = std::filesystem;

constexpr char question[] = "FILE CHANGED SINCE IT WAS LOADED, SAVE OVER IT Y/N?";

class OtherSaveTest : public ScheduleEditorTest {
 protected:
  // WEEK.SKD of two lines, and the bytes another editor saves over it: a third line.
  void SetUp() override {
    ScheduleEditorTest::SetUp();
    write_daily_week(3);
    theirs = week_bytes();
    ours_before = theirs.substr(0, 3 * 150);
    drive.write_file("WEEK.SKD", ours_before);
  }
  // The keys, with the other save made once the editor has loaded the file.
  void push_after_their_save(const std::vector<Key>& keys) {
    meddler.seen.clear();
    meddler.when_keys_left = keys.size();
    meddler.meddle = [this] { drive.write_file("WEEK.SKD", theirs); };
    push(keys);
  }
  bool asked() const { return meddler.saw(question, 0x0C); }
  std::string theirs;
  std::string ours_before;
};

TEST_F(OtherSaveTest, EverySaveAsksAndNKeepsTheOtherSaveAndTheEdit) {
  const struct Case {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"F3", {f4, typed('y'), f3, typed('n')}},
      {"F6", {f6, typed('n')}},
      {"F5, save answered Y", {f4, typed('y'), f5, typed('y'), typed('n')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drive.write_file("WEEK.SKD", ours_before);
    set_current_file("week");
    push_after_their_save(c.keys);
    EXPECT_EQ(run_editor(), -1) << "the editor waits for a key";
    EXPECT_TRUE(asked());
    EXPECT_EQ(week_bytes(), theirs);
    EXPECT_EQ(screen.current_window, window::editor);
    EXPECT_EQ(screen_text(18, 7, 52), std::string(52, ' ')) << "the question is erased";
    EXPECT_TRUE(screen_attributes_are(18, 7, 52, 0x0E));
    EXPECT_TRUE(errors().empty());
  }
  EXPECT_EQ(schedule_table.line_count, 1) << "the deletion is still on screen";
}

TEST_F(OtherSaveTest, YWritesOverAndTheNextSaveDoesNotAsk) {
  push_after_their_save({f4, typed('y'), f3, typed('y')});
  EXPECT_EQ(run_editor(), 1);
  EXPECT_TRUE(asked());
  EXPECT_EQ(week_lines().size(), 1u) << "the edit replaced the other save";

  meddler.seen.clear();
  push({f6});
  EXPECT_EQ(run_editor(), 64);
  EXPECT_FALSE(asked());
}

TEST_F(OtherSaveTest, AFileThatHasGoneCountsAsChanged) {
  const fs::path week = drive.root() / "WEEK.SKD";
  meddler.when_keys_left = 2;
  meddler.meddle = [&] { fs::remove(week); };
  push({f6, typed('n')});
  EXPECT_EQ(run_editor(), -1);
  EXPECT_TRUE(asked());
  EXPECT_FALSE(fs::exists(week));

  drive.write_file("WEEK.SKD", ours_before);
  meddler.when_keys_left = 4;
  meddler.meddle = [&] { fs::remove(week); };
  push({f6, typed('n'), f6, typed('y')});
  EXPECT_EQ(run_editor(), 64);
  EXPECT_EQ(week_bytes(), ours_before) << "written anew once answered Y";
}

}  // namespace
