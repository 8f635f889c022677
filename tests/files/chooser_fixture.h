// The schedule file chooser on the fake host: drive C: with the schedules in
// C:\JOBS, the current directory, and a help file in C:\VELMAK whose pages
// each name their own number.
#pragma once

#include <cstdint>
#include <string>

#include "support/fake_host.h"

class ChooserTest : public HostTest {
 protected:
  void SetUp() override;

  // A schedule file C:\JOBS\<base>.SKD whose header holds header_base, with
  // line_count lines; each line's command ends in its number.
  void write_schedule(const std::string& base, int line_count, const std::string& header_base = "") const;
  std::string read_jobs_file(const std::string& name) const { return drive.read_file("JOBS/" + name); }
  // Runs an action of the chooser until it returns or waits for a key that
  // was not scripted (-1).
  template <typename Action>
  int run(Action action) {
    try {
      return action();
    } catch (const KeysExhausted&) {
      enter_jobs();  // a help window left waiting is in the scheduler directory
      return -1;
    }
  }
  static void enter_jobs();

  TempDrive drive{'C'};
};

// A 150-byte header record naming the padded base name.
std::string schedule_header(const std::string& base);
// A record with the command "C:\JOBS\PROG<n>" and a daily start.
std::string schedule_line(int n);
// The padded 12-character name of a base name.
std::string padded(const std::string& base);

// The index of the one name of the list in reverse video, -1 for none, -2 for several.
int highlighted_name(int count);
// The help page on screen ("PAGE 20"), or what row 5 of the help window shows.
std::string shown_help_page();
// The text of a screen row from a column, trailing blanks dropped.
std::string row_text(int row, int column, int count);
