// skdtext --next against the cycle itself: velmak's START UP and continuation
// runs, with the test in KIVO's place (each request due by KIVO's own rule,
// each job ending the moment it starts), across the autumn and spring
// changes, a weekend, the end of a month and February 29.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "execution/end_to_end_fixture.h"
#include "kivo/local_zone.h"
#include "kivo/rules/due_moment.h"
#include "platform/host/iso_moment.h"

namespace {

const std::filesystem::path bin_dir = VELMAK_BIN_DIR;

int64_t real_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string little_endian(uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) {
    bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// One start as both sides tell it: the minute with its zone, the line byte,
// the command. A start at once comes a moment after the job before it ended,
// later on a loaded machine than the moment told ahead.
std::string start_text(const std::string& due, int line, const std::string& command) {
  return std::regex_replace(due, std::regex{R"(T(\d\d:\d\d):\d\d)"}, "T$1") + " line " + std::to_string(line) + " " +
         command;
}

class StartsAheadCycleTest : public EndToEndTest {
 protected:
  StartsAheadCycleTest() { real_kivo_ = false; }

  // The scheduler's clock shows the moment (seconds) from now on.
  void stand_at(int64_t moment) { clock_offset_seconds_ = static_cast<long>(moment - std::time(nullptr)); }
  int velmak(std::vector<std::string> words) {
    words.insert(words.begin(), (drive_ / "VELMAK" / "VELMAK.EXE").string());
    return run(words, drive_ / "JOBS", "velmak");
  }

  // What skdtext --next tells, one start a line.
  std::vector<std::string> told(const std::string& base, int count) {
    const std::filesystem::path output = state_ / "skdtext.txt";
    std::filesystem::remove(output);
    EXPECT_EQ(run({(bin_dir / "skdtext").string(), "--json", "--next", std::to_string(count), base + ".SKD"},
                  drive_ / "JOBS", "skdtext"),
              0);
    const std::string json = read_text(output);
    const std::regex start{R"re(\{"due":"([^"]+)","line":(\d+),"command":"([^"]+)")re"};
    std::vector<std::string> starts;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), start); it != std::sregex_iterator(); ++it) {
      starts.push_back(
          start_text((*it)[1], std::stoi((*it)[2]), std::regex_replace((*it)[3].str(), std::regex{R"(\\\\)"}, "\\")));
    }
    EXPECT_EQ(static_cast<int>(starts.size()), count) << json;
    return starts;
  }

  // The cycle run from START UP on, the test doing KIVO's part.
  std::vector<std::string> run_cycle(const std::string& base, int64_t start, int count) {
    std::vector<std::string> starts;
    stand_at(start);
    EXPECT_EQ(velmak({"-S", base}), 0) << diagnostics();
    while (static_cast<int>(starts.size()) < count && pending()) {
      const std::string handed = request();
      const uint32_t ticks = delay_ticks_of(handed);
      // KIVO notices the request a moment after velmak handed it over.
      const int64_t noticed_ms = real_ms() + clock_offset_seconds_ * 1000L;
      const int64_t due = due_moment_ms(ticks, noticed_ms) / 1000;
      const std::string relaunch = handed.substr(1, static_cast<uint8_t>(handed[0]));
      const std::string program = handed.c_str() + 320;
      starts.push_back(start_text(iso_moment(due * 1000), static_cast<uint8_t>(relaunch.back()),
                                  std::string(handed.c_str() + 256) + "\\" + program.substr(0, program.find('.'))));
      // KIVO starts the job: its due moment kept, the request no longer pending.
      resident_.write(
          498, std::string(1, '\x01') + little_endian(static_cast<uint64_t>(due) * 1000, 8) + little_endian(ticks, 4));
      resident_.write(3 + 384, std::string(1, '\0'));
      stand_at(due);
      const size_t name_end = relaunch.rfind(' ');
      const size_t dir_end = relaunch.rfind(' ', name_end - 1);
      EXPECT_EQ(velmak({"VKCM", relaunch.substr(6, dir_end - 6), relaunch.substr(dir_end + 1, name_end - dir_end - 1),
                        relaunch.substr(name_end + 1)}),
                0)
          << diagnostics();
    }
    return starts;
  }
};

TEST_F(StartsAheadCycleTest, TheStartsToldAheadAreTheStartsTheCycleRuns) {
  const struct {
    const char* what;
    const char* zone;
    const char* start_utc;
    std::vector<LineParts> lines;
  } rows[] = {
      {"the autumn change and a weekend",
       "America/New_York",
       "2027-11-05 16:00:00",  // Friday noon
       {{ProgramType::com, "C:\\JOBS\\NIGHTLY", " 1:30A", "11-06-27", "D"},
        {ProgramType::com, "C:\\JOBS\\AFTER", "C", "", ""},
        {ProgramType::com, "C:\\JOBS\\WEEKDAY", "11:00P", "11-05-27", "W"},
        {ProgramType::com, "C:\\JOBS\\SECOND", " 1:45A", "11-07-27", "02"},
        {ProgramType::com, "C:\\JOBS\\ONCE", " 1:59A", "11-07-27", ""}}},
      {"February 29, the end of the month and the spring change",
       "America/New_York",
       "2028-02-27 05:00:00",  // midnight
       {{ProgramType::com, "C:\\JOBS\\LATE", "11:59P", "02-27-28", "D"},
        {ProgramType::com, "C:\\JOBS\\WEEKLY", " 2:30A", "02-27-28", "07"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    LocalZone zone{row.zone};
    for (const LineParts& line : row.lines) {
      write_job(line.command.substr(line.command.rfind('\\') + 1) + ".COM", "exit 0\n");
    }
    write_schedule("AHEAD", row.lines);
    stand_at(utc_seconds(row.start_utc));
    const std::vector<std::string> ahead = told("AHEAD", 20);
    const std::vector<std::string> cycle = run_cycle("ahead", utc_seconds(row.start_utc), 20);
    EXPECT_EQ(ahead, cycle);
  }
}

}  // namespace
