// The log viewer on the fake host: drive C: with the scheduler directory
// C:\VELMAK (the run log and a help file whose pages name their numbers) and
// the user's directory C:\JOBS.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/fake_host.h"

// Entry k's command is C:\JOBS\PROG<k>; its program type cycles .EXE, .BAT, .COM.
std::string log_entry(int32_t k, char status = 'F');
std::string log_header();

// What the list shows: the entry numbers on the list rows, the highlighted row
// (-1 none, -2 several), the two counts as written on row 19.
struct ShownList {
  std::vector<int32_t> entries;
  int highlighted_row = -1;
  std::string total;
  std::string current;
};
ShownList shown_list();
// Entries first to last, in order.
std::vector<int32_t> entry_range(int32_t first, int32_t last);

class LogViewerTest : public HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh fixture within one test, for each row of a table.
  void restart() {
    TearDown();
    SetUp();
  }

  // A log of the header and entries 1 to count.
  void write_log(int32_t count) const;
  // A log of count entries of which only the first and last `kept` are written;
  // the rest of the file reads as zeros.
  void write_sparse_log(int32_t count, int32_t kept) const;
  std::string log() const { return drive.read_file("VELMAK/VELMAK.LOG"); }
  // Runs the viewer over the extended keys given, then ESC when asked; -1
  // when it was still waiting for a key.
  int run_viewer(const std::vector<int>& scan_codes, bool escape_at_end = false);
  // The directory that is current, as "C:\JOBS".
  static std::string where();

  TempDrive drive{'C'};
};

std::vector<int> repeated(int scan_code, int count);
std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second);
