#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/main_menu.h"

namespace {

class MainMenuTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    drive.write_file("VELMAK/VELMAK.EXE", "MZ");
    install("C:\\VELMAK");
  }
  // The row of the one highlighted item, or -1.
  static int highlighted_row() {
    int found = -1;
    for (int row = 6; row <= 14; row += 2) {
      if (screen_attributes_are(row, 2, 27, 112)) {
        if (found != -1) {
          return -2;
        }
        found = row;
      } else if (!screen_attributes_are(row, 2, 27, 14)) {
        return -3;
      }
    }
    return found;
  }
};

TEST_F(MainMenuTest, CursorKeysMoveTheHighlightWithWrapAround) {
  struct Case {
    std::vector<uint8_t> scan_codes;
    int row;
  };
  const Case cases[] = {
      {{72}, 14},          // Up on item 1 goes to item 5
      {{79, 80}, 6},       // End, then Down on item 5 goes to item 1
      {{79, 71}, 6},       // End then Home
      {{80, 80, 80}, 12},  // three Downs
      {{72, 72, 80}, 14},
  };
  for (const Case& c : cases) {
    for (const uint8_t scan : c.scan_codes) {
      fake.push_extended(scan);
    }
    EXPECT_EQ(run_velmak({}), -1);
    EXPECT_EQ(highlighted_row(), c.row) << "first key " << int(c.scan_codes[0]);
    EXPECT_EQ(fake.bell_count, 0);
  }
}

TEST_F(MainMenuTest, RefusedKeysRingAndOnlyOrdinaryOnesRedraw) {
  fake.push_extended(80);  // item 2
  fake.push_extended(60);  // F2: bell only
  EXPECT_EQ(run_velmak({}), -1);
  EXPECT_EQ(fake.bell_count, 1);
  EXPECT_EQ(highlighted_row(), 8);
  fake.bell_count = 0;
  fake.push_extended(80);
  fake.push_key('x');  // bell, and the main screen is drawn again
  EXPECT_EQ(run_velmak({}), -1);
  EXPECT_EQ(fake.bell_count, 1);
  EXPECT_EQ(highlighted_row(), 8);
}

TEST_F(MainMenuTest, HotKeysInEitherCaseLeaveTheHighlightWhereItWas) {
  for (const char hot : {'e', 'L', 'v', 'S', 'c'}) {
    fake.push_extended(80);
    fake.push_extended(80);
    fake.push_key(static_cast<uint8_t>(hot));
    // Every command now waits for a key and ESC leaves it; with no schedule
    // file yet the editor and START UP wait at the new-name prompt.
    fake.push_key(27);
    EXPECT_EQ(run_velmak({}), -1);
    EXPECT_EQ(fake.bell_count, 0) << hot;
    EXPECT_EQ(highlighted_row(), 10) << hot;
    EXPECT_EQ(current_item, 3) << hot;
  }
}

}  // namespace
