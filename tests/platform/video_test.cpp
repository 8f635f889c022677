#include <gtest/gtest.h>

#include "platform/dos/video.h"
#include "support/fake_host.h"

namespace {

class VideoTest : public HostTest {};

void write_at(int row, int column, char character, uint8_t attribute, int count) {
  video_call(0x0200, 0, 0, static_cast<uint16_t>((row << 8) | column));
  video_call(static_cast<uint16_t>(0x0900 | static_cast<uint8_t>(character)), attribute, static_cast<uint16_t>(count),
             0);
}

TEST_F(VideoTest, RepeatedWriteRunsOnToTheNextRowAndLeavesTheCursor) {
  write_at(3, 78, 'x', 14, 4);
  EXPECT_EQ(screen_text(3, 78, 2), "xx");
  EXPECT_EQ(screen_text(4, 0, 3), "xx ");
  EXPECT_EQ(screen_attribute(4, 1), 14);
  EXPECT_EQ(video_call(0x0300, 0, 0, 0), (3 << 8) | 78);
}

TEST_F(VideoTest, WritesOutsideTheScreenAreIgnored) {
  write_at(24, 79, 'z', 7, 50);  // runs off the last cell
  EXPECT_EQ(screen_text(24, 79, 1), "z");
  write_at(26, 0, 'q', 7, 1);  // the hidden-cursor row below the screen
  write_at(0, 200, 'q', 7, 1);
  for (int row = 0; row < screen_rows; ++row) {
    EXPECT_EQ(screen_text(row, 0, 80).find('q'), std::string::npos) << "row " << row;
  }
}

TEST_F(VideoTest, CursorShapeReadsAsAColourAdapter) {
  struct Case {
    uint16_t set;
    uint16_t expected;
  };
  for (const Case c : {Case{0x0607, 0x0607}, Case{0x0067, 0x0607}, Case{0x2D0D, 0x2D0D}}) {
    video_call(0x0100, 0, c.set, 0);
    EXPECT_EQ(get_cursor_shape(), c.expected) << std::hex << c.set;
  }
}

TEST_F(VideoTest, LineModeWritesPlainLinesUntilTheFullScreenStarts) {
  write_at(5, 1, 'A', 12, 1);
  write_at(5, 2, 'B', 12, 1);
  write_at(6, 1, 'C', 12, 1);
  EXPECT_EQ(fake.plain_output, "AB\nC");
  // A shell reads UTF-8: code page 437 letters go as what they show.
  write_at(6, 2, 0x82, 12, 2);
  EXPECT_EQ(fake.plain_output, "AB\nC\xC3\xA9\xC3\xA9");
  fake.plain_output = "AB\nC";
  EXPECT_FALSE(fake.full_screen);
  video_call(0x0003, 0, 0, 0);
  EXPECT_TRUE(fake.full_screen);
  EXPECT_EQ(fake.plain_output, "AB\nC\n");
  write_at(7, 1, 'D', 12, 1);
  EXPECT_EQ(fake.plain_output, "AB\nC\n");
  EXPECT_EQ(screen_text(7, 1, 1), "D");
}

}  // namespace
