// skdtext's schedule paths in this process, on the editor tests' fake host:
// drive C: with WEEK.SKD current at its root, HELLO.COM, UTIL\BACKUP.EXE and
// JOBS\RUN.BAT beside it, the clock at 9:30 AM on 12-22-26.
#pragma once

#include <string>

#include "schedule_editor_fixture.h"

struct Printed {
  int status = 0;
  std::string out;
  std::string err;
};

class SkdtextTest : public ScheduleEditorTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // skdtext --write WEEK.SKD with the text.
  Printed write_text(const std::string& text);
  // skdtext WEEK.SKD (or --json).
  Printed print_week(bool json = false);
  // WEEK.SKD as the editor saves the keys typed into an empty schedule (F3).
  std::string editor_bytes(const std::string& keys);
};
