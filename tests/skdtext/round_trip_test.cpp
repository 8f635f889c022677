// A schedule as text and back: the text written is saved byte for byte as the
// editor saves the same lines typed, and both round trips are exact.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "skdtext_fixture.h"
#include "support/scratch.h"

namespace {

struct RoundTripCase {
  const char* what;
  std::string keys;  // typed into the editor, line after line; "0" leaves HOW OFTEN empty
  std::string text;  // the same lines written by hand
};

std::string ten_lines_keys() {
  std::string keys;
  for (int line = 0; line < 10; ++line) {
    keys += "hello " + std::to_string(line) + "\t" + std::to_string(11 - line) + ":0" + std::to_string(line) +
            "\t1-2-27\td\t";
  }
  return keys;
}

std::string ten_lines_text() {
  std::string text;
  for (int line = 0; line < 10; ++line) {
    text +=
        std::to_string(11 - line) + ":0" + std::to_string(line) + " 1-2-27 d due hello " + std::to_string(line) + "\n";
  }
  return text;
}

const std::vector<RoundTripCase> cases = {
    {"every field form",
     "hello\t9:05a\t1/2/27\td\t"
     "\\util\\backup /a  b\tc\t"
     "\\jobs\\run.bat x\t21:30\t12-25-27\tw\t"
     "c:hello\t12:15a\t12-25\t5\t"
     "hello\t0:15\t6-7-27\t0\t"
     "hello\t12:00\t7-8-27\t31\t"
     "hello\t13:00a\t8-9-27\t0\t",
     "# typed as the editor takes them, in other cases and spacing\n"
     "9:05a\t1/2/27\td\tdue\thello\n"
     "  c  -  -  DUE  \\util\\backup /a  b   \r\n"
     "\n"
     "21:30 12-25-27 w due \\jobs\\run.bat x\n"
     "12:15a 12-25 5 due c:hello\n"
     "0:15 6-7-27 0 due hello\n"
     "12:00 7-8-27 31 due hello\n"
     "13:00a 8-9-27 - due hello\n"},
    {"ten lines, saved in start order", ten_lines_keys(), ten_lines_text()},
    {"continue lines stay under their line when the lines are sorted",
     "hello 1\t10:00p\t1-2-27\t0\t"
     "hello 2\tc\t"
     "hello 3\t8:00a\t1-2-27\t0\t"
     "hello 4\tc\t"
     "hello 5\tc\t",
     "10:00p 1-2-27 - due hello 1\n"
     "c - - due hello 2\n"
     "8:00a 1-2-27 - due hello 3\n"
     "c - - due hello 4\n"
     "c - - due hello 5\n"},
    {"no lines", "", "# velmak schedule WEEK.SKD\n"},
};

TEST_F(SkdtextTest, TextIsSavedAsTheEditorSavesItAndBothRoundTripsAreExact) {
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string reference = editor_bytes(c.keys);

    const Printed written = write_text(c.text);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");
    EXPECT_EQ(week_bytes(), reference) << "hand-written text, the editor's bytes";

    const Printed shown = print_week();
    ASSERT_EQ(shown.status, 0) << shown.err;
    ASSERT_EQ(write_text(shown.out).status, 0);
    EXPECT_EQ(week_bytes(), reference) << ".SKD -> text -> .SKD";
    EXPECT_EQ(print_week().out, shown.out) << "text -> .SKD -> text";
  }
}

// A schedule in the middle of its cycle has lines marked as run; they come back
// so, where the editor's save would have cleared them.
TEST_F(SkdtextTest, RunMarksOfAScheduleInItsCycleSurviveBothRoundTrips) {
  const std::string text =
      "# velmak schedule WEEK.SKD\n"
      "9:00A   01-02-27  -      ran   C:\\HELLO 1\n"
      "C       -         -      ran   C:\\HELLO 2\n"
      "10:00A  01-02-27  D      due   C:\\HELLO 3\n";
  ASSERT_EQ(write_text(text).status, 0);
  const std::string bytes = week_bytes();
  const Printed shown = print_week();
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("9:00A   01-02-27  -      ran   C:\\HELLO 1\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("C       -         -      ran   C:\\HELLO 2\n"), std::string::npos) << shown.out;
  ASSERT_EQ(write_text(shown.out).status, 0);
  EXPECT_EQ(week_bytes(), bytes) << ".SKD -> text -> .SKD";
  EXPECT_EQ(print_week().out, shown.out) << "text -> .SKD -> text";
}

TEST_F(SkdtextTest, TheTextShowsTheStoredFormsInStartOrderAndTheNextStart) {
  const ScopedVariable zone("TZ", "UTC0");
  tzset();
  write_text(
      "21:30 12-25-27 w due \\jobs\\run x\n"
      "c - - due hello\n"
      "9.05 1.2.27 31 due hello a  b\n");
  EXPECT_EQ(print_week().out,
            "# velmak schedule WEEK.SKD\n"
            "# next: line 1 at 2027-01-02T09:05:00+00:00\n"
            "9.05A   01.02.27  31     due   C:\\HELLO A  B\n"
            "9:30P   12-25-27  W      due   C:\\JOBS\\RUN X\n"
            "C       -         -      due   C:\\HELLO\n");
}

}  // namespace
