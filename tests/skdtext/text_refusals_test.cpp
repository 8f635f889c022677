// What the text path refuses: the editor's own message with the line of the
// text, status 1, and the schedule file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "skdtext_fixture.h"

namespace {

const std::string first_line = "10:00p 12-26-26 d due hello\n";

struct Refusal {
  std::string text;
  std::string err;
};

TEST_F(SkdtextTest, ARefusedLineGivesTheEditorsMessageWithItsLineAndWritesNothing) {
  const std::vector<Refusal> cases = {
      {first_line + "9:5 12-26-26 - due hello\n", "LINE 2: ILLEGAL TIME"},
      {first_line + "24:00 12-26-26 - due hello\n", "LINE 2: ILLEGAL TIME"},
      {"# a comment first\nc - - due hello\n", "LINE 2: CANNOT USE \"CONTINUE\" ON FIRST LINE OF FILE"},
      {first_line + "9:05 2-30-27 - due hello\n", "LINE 2: ILLEGAL DATE"},
      {first_line + "9:05 - - due hello\n", "LINE 2: YOU MUST COMPLETE AT LEAST THE FIRST THREE FIELDS TO CONTINUE"},
      {first_line + "- - - due hello\n", "LINE 2: YOU MUST COMPLETE AT LEAST THE FIRST THREE FIELDS TO CONTINUE"},
      {first_line + "c 12-26-26 - due hello\n", "LINE 2: DATE IS INSIGNIFICANT ON A \"CONTINUE\""},
      {first_line + "c - d due hello\n", "LINE 2: HOW OFTEN FIELD IS SAME AS ABOVE ON A \"CONTINUE\""},
      {first_line + "9:05 1-2-27 32 due hello\n", "LINE 2: ONLY VALUES BETWEEN 1 AND 31 ARE ALLOWED"},
      {first_line + "9:05 1-2-27 - due nothere\n",
       "LINE 2: CANNOT FIND AN EXECUTABLE FILE WITH THE SPECIFIED FILENAME (C:\\NOTHERE)"},
      {first_line + "9:05 1-2-27 - due z:hello\n", "LINE 2: SPECIFIED DRIVE DOES NOT EXIST (Z:\\HELLO)"},
      {first_line + "9:05am 1-2-27 - due hello\n", "LINE 2: START TIME: \"m\" CANNOT BE TYPED THERE"},
      {first_line + "9:05 1-2-27 - due hello\targ\n", "LINE 2: COMMAND LINE: CHARACTER 09h CANNOT BE TYPED THERE"},
      {first_line + "9:05 1-2-27 - due hello " + std::string(123, 'x') + "\n",
       "LINE 2: COMMAND LINE: LONGER THAN 128 CHARACTERS"},
      {first_line + "9:05 1-2-27 - due hello " + std::string(120, 'x') + "\n", "LINE 2: EXPANDED COMMAND IS TOO LONG"},
      {first_line + "9:05 1-2-27 - done hello\n", "LINE 2: THE RUN MARK IS \"due\" OR \"ran\""},
      {first_line + "9:05 1-2-27 -\n", "LINE 2: A LINE IS START TIME, START DATE, HOW OFTEN, RUN MARK AND COMMAND"},
      {first_line + "9:05 1-2-27 - due hello \xff\n", "LINE 2: NOT UTF-8, OR A CHARACTER THE PC CANNOT SHOW"},
  };
  write_text(first_line + "c - - due hello 2\n");
  const std::string before = week_bytes();
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.text);
    const Printed written = write_text(c.text);
    EXPECT_EQ(written.status, 1);
    EXPECT_EQ(written.err, "skdtext: " + c.err + "\n");
    EXPECT_EQ(week_bytes(), before);
  }
}

TEST_F(SkdtextTest, AnEleventhLineIsRefused) {
  std::string text;
  for (int line = 0; line < 11; ++line) {
    text += "# line " + std::to_string(line + 1) + "\n9:0" + std::to_string(line % 10) + " 1-2-27 d due hello\n";
  }
  const Printed written = write_text(text);
  EXPECT_EQ(written.status, 1);
  EXPECT_EQ(written.err, "skdtext: LINE 22: A SCHEDULE HOLDS AT MOST TEN LINES\n");
  EXPECT_EQ(week_bytes().size(), 150u) << "WEEK.SKD as it was";
}

TEST_F(SkdtextTest, APastDateIsAWarningAndTheLineIsWritten) {
  const Printed written = write_text("9:05 12-21-26 - due hello\n");
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.err, "skdtext: LINE 1: WARNING: MAY HAVE TO WAIT UNTIL THE NEXT CENTURY\n");
  EXPECT_EQ(week_bytes().size(), 300u);
}

TEST_F(SkdtextTest, AFileThatIsNoScheduleOrIsReadOnlyIsNotReplaced) {
  drive.write_file("WEEK.SKD", "not a schedule");
  Printed written = write_text(first_line);
  EXPECT_EQ(written.err, "skdtext: WEEK.SKD: FILE NOT IN THE CORRECT FORMAT\n");
  EXPECT_EQ(week_bytes(), "not a schedule");

  write_week_from_table();
  const std::string before = week_bytes();
  std::filesystem::permissions(drive.root() / "WEEK.SKD", std::filesystem::perms::owner_read);
  written = write_text(first_line);
  EXPECT_EQ(written.status, 1);
  EXPECT_EQ(written.err, "skdtext: WEEK.SKD: This file cannot be started or edited. It has READ ONLY attribute.\n");
  EXPECT_EQ(week_bytes(), before);
}

}  // namespace
