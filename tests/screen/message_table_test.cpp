#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/messages.h"

namespace {

struct TextLengths {
  MessageId id;
  int shown;  // after trim_messages
  int room;   // as stored, with the '~' and its spare blanks
};

// Every text is typed by hand: its lengths before and after trimming catch a
// lost blank or an escape that swallowed the digits after it.
constexpr TextLengths text_lengths[] = {
    {0, 11, 11},    {1, 27, 27},    {2, 27, 27},    {3, 27, 27},  {4, 27, 27},    {5, 27, 27},    {6, 11, 11},
    {7, 14, 14},    {8, 14, 14},    {9, 69, 69},    {10, 69, 69}, {11, 11, 11},   {12, 44, 65},   {13, 92, 92},
    {14, 158, 158}, {15, 0, 0},     {16, 69, 69},   {17, 69, 69}, {18, 12, 12},   {19, 230, 230}, {20, 12, 12},
    {21, 244, 244}, {22, 10, 10},   {23, 42, 42},   {24, 12, 12}, {25, 47, 64},   {26, 38, 38},   {27, 26, 26},
    {28, 187, 187}, {29, 139, 139}, {30, 139, 139}, {31, 50, 50}, {32, 116, 116}, {33, 15, 15},   {34, 35, 35},
    {35, 53, 53},   {36, 17, 17},   {37, 17, 17},   {38, 59, 66}, {39, 24, 29},   {40, 4, 4},     {41, 4, 4},
    {42, 4, 4},     {43, 13, 23},   {44, 13, 23},   {45, 49, 66}, {46, 41, 66},   {47, 20, 20},   {48, 11, 11},
    {49, 23, 23},   {50, 23, 38},   {51, 23, 38},   {52, 31, 38}, {53, 38, 38},   {54, 0, 0},     {55, 4, 4},
    {56, 87, 87},   {57, 226, 226}, {58, 57, 66},   {59, 14, 14}, {60, 163, 163}, {61, 22, 30},   {62, 23, 30},
    {63, 63, 68},   {64, 38, 42},   {65, 49, 66},   {66, 32, 32}, {67, 39, 45},   {68, 28, 34},   {69, 28, 34},
    {70, 38, 41},   {71, 189, 189}, {72, 58, 58},   {73, 42, 58}, {74, 37, 50},   {75, 28, 50},   {76, 43, 50},
    {77, 241, 241}, {78, 49, 61},   {79, 54, 64},   {80, 0, 0},   {81, 7, 7},     {82, 36, 36},   {83, 23, 23},
    {84, 27, 27},   {88, 205, 205}, {89, 31, 46},   {90, 71, 71}, {91, 2, 2},     {92, 2, 2},     {93, 66, 66},
    {94, 66, 66},   {95, 12, 12},   {96, 9, 9},     {97, 50, 50}, {98, 66, 78},   {99, 2, 2},
};

int length_of(MessageId id) { return static_cast<int>(std::strlen(message_text(id))); }

class MessageTableTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_messages(); }
  void TearDown() override { reset_messages(); }
};

TEST_F(MessageTableTest, StoredAndTrimmedLengthsMatchTheTable) {
  for (const TextLengths& row : text_lengths) {
    EXPECT_EQ(length_of(row.id), row.room) << "stored id " << row.id;
  }
  trim_messages();
  for (const TextLengths& row : text_lengths) {
    EXPECT_EQ(length_of(row.id), row.shown) << "trimmed id " << row.id;
  }
}

TEST_F(MessageTableTest, TextsOfOurOwnFitTheirRoom) {
  const TextLengths own[] = {{85, 0, 27}, {86, 0, 30}, {87, 0, 29}, {100, 0, 32}, {101, 0, 5}};
  for (const TextLengths& row : own) {
    EXPECT_GT(length_of(row.id), 0) << "id " << row.id;
    EXPECT_LE(length_of(row.id), row.room) << "id " << row.id;
  }
}

TEST_F(MessageTableTest, TrimmingCutsAtTheMarkerAndKeepsTheTextBeforeIt) {
  trim_messages();
  EXPECT_STREQ(message_text(39), "HIT <ENTER> TO CONTINUE ");
  EXPECT_STREQ(message_text(12), "CANNOT USE \"CONTINUE\" ON FIRST LINE OF FILE ");
  EXPECT_STREQ(message_text(89), "SPECIFIED DRIVE DOES NOT EXIST ");
}

TEST_F(MessageTableTest, StoredTextKeepsItsSpareBlanksAfterTheMarker) {
  EXPECT_EQ(std::string(message_text(39)), "HIT <ENTER> TO CONTINUE ~    ");
}

TEST_F(MessageTableTest, TrimmingLeavesIdsOutsideSixToNinetyEight) {
  for (MessageId id : {5, 99, 101}) {
    message_text(id)[0] = '~';
  }
  message_text(98)[3] = '~';
  trim_messages();
  for (MessageId id : {5, 99, 101}) {
    EXPECT_EQ(message_text(id)[0], '~') << "id " << id;
  }
  EXPECT_EQ(length_of(98), 3);
}

TEST_F(MessageTableTest, AddedQuestionsAreCutAtTheirMarkerToo) {
  EXPECT_EQ(std::string(message_text(msg::overwrite_question)).substr(52), "~      ");
  trim_messages();
  EXPECT_STREQ(message_text(msg::overwrite_question), "FILE CHANGED SINCE IT WAS LOADED, SAVE OVER IT Y/N? ");
}

TEST_F(MessageTableTest, CodePageCharactersAreSingleBytes) {
  const std::string help = message_text(13);
  const std::string enter_line = help.substr(help.rfind('\n') + 1);
  EXPECT_EQ(enter_line, " \x11\xd9 to take desired action  ");
  EXPECT_EQ(std::string(message_text(0)),
            "PATCH \xe0"
            "07\xe1"
            "1");
  EXPECT_NE(std::string(message_text(14)).find("\x1a\x1b\x18\x19 Move cursor"), std::string::npos);
}

TEST_F(MessageTableTest, ResetPutsBackTextsChangedInPlace) {
  std::strcpy(message_text(31), "changed");
  trim_messages();
  reset_messages();
  EXPECT_STREQ(message_text(31), "0 - 9 to begin editing  \nLEGAL FORMAT: mm-dd-yy   ");
  EXPECT_EQ(length_of(12), 65);
}

TEST_F(MessageTableTest, AnIdOutsideTheTableIsAnEmptyText) {
  for (MessageId id : {MessageId{-1}, MessageId{message_count}, MessageId{500}}) {
    EXPECT_STREQ(message_text(id), "") << "id " << id;
  }
}

}  // namespace
