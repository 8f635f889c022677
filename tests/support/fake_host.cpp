#include "support/fake_host.h"

#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "common/types.h"
#include "platform/dos/console.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/video.h"
#include "screen/messages.h"

namespace {

std::tm fields_of(const HostDateTime& moment) {
  std::tm tm{};
  tm.tm_year = moment.year - 1900;
  tm.tm_mon = moment.month - 1;
  tm.tm_mday = moment.day;
  tm.tm_hour = moment.hour;
  tm.tm_min = moment.minute;
  tm.tm_sec = moment.second;
  return tm;
}

// Normalises a broken-down moment after seconds were added.
HostDateTime add_seconds(const HostDateTime& moment, int seconds) {
  std::tm tm = fields_of(moment);
  tm.tm_sec += seconds;
  const time_t t = timegm(&tm);
  std::tm out{};
  gmtime_r(&t, &out);
  return HostDateTime{out.tm_year + 1900, out.tm_mon + 1, out.tm_mday,      out.tm_hour,
                      out.tm_min,         out.tm_sec,     moment.hundredths};
}

}  // namespace

FakeHost::FakeHost() : clock_{2026, 12, 22, 9, 30, 0, 0} {}

void FakeHost::push_key(uint8_t character) { script_.push_back(Step{DosKey{character, 0, false}, 0}); }

void FakeHost::push_extended(uint8_t scan_code) { script_.push_back(Step{DosKey{0, scan_code, false}, 0}); }

void FakeHost::push_text(const std::string& text) {
  for (const char c : text) {
    push_key(static_cast<uint8_t>(c));
  }
}

void FakeHost::push_break() { script_.push_back(Step{DosKey{3, 0, true}, 0}); }

void FakeHost::push_clock_advance(int seconds) { script_.push_back(Step{DosKey{}, seconds}); }

void FakeHost::set_clock(const HostDateTime& moment) { clock_ = moment; }

void FakeHost::push_clock_reads(std::initializer_list<HostDateTime> readings) {
  clock_reads_.insert(clock_reads_.end(), readings.begin(), readings.end());
}

HostDateTime FakeHost::now() {
  if (!clock_reads_.empty()) {
    clock_ = clock_reads_.front();
    clock_reads_.pop_front();
  }
  return clock_;
}

int64_t FakeHost::now_seconds() {
  std::tm tm = fields_of(clock_);
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

bool FakeHost::poll_key(int /*timeout_ms*/, DosKey& key) {
  while (!script_.empty() && script_.front().advance_seconds != 0) {
    clock_ = add_seconds(clock_, script_.front().advance_seconds);
    script_.pop_front();
    return false;  // one poll passes while the clock moves on
  }
  if (script_.empty()) {
    if (++idle_polls_ > idle_polls_allowed) {
      idle_polls_ = 0;
      throw KeysExhausted{};
    }
    return false;
  }
  idle_polls_ = 0;
  key = script_.front().key;
  script_.pop_front();
  return true;
}

void FakeHost::present(const VideoScreen& /*screen*/) { ++present_count; }

void FakeHost::begin_full_screen() { full_screen = true; }

void FakeHost::write_plain(const char* text, size_t length) { plain_output.append(text, length); }

void FakeHost::bell() { ++bell_count; }

bool FakeHost::country_record(uint8_t record[34]) {
  if (!country_available) {
    return false;
  }
  std::memcpy(record, country, sizeof country);
  return true;
}

void FakeHost::end_program(int status) { throw ProgramEnded{status}; }

std::string screen_text(int row, int column, int count) {
  std::string text;
  const VideoScreen& screen = video_screen();
  for (int i = 0; i < count && column + i < screen_columns; ++i) {
    text += static_cast<char>(screen.cells[row][column + i].character);
  }
  return text;
}

uint8_t screen_attribute(int row, int column) { return video_screen().cells[row][column].attribute; }

bool screen_attributes_are(int row, int column, int count, uint8_t attribute) {
  for (int i = 0; i < count; ++i) {
    if (screen_attribute(row, column + i) != attribute) {
      return false;
    }
  }
  return true;
}

TempDrive::TempDrive(char letter) {
  drive_map_set(letter - 'A', root().string());
  drive_map_set_current_drive(letter - 'A');
}

void TempDrive::write_file(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path path = root() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDrive::read_file(const std::string& relative) const {
  std::ifstream in(root() / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void HostTest::SetUp() {
  set_host(&fake);
  video_reset();
  console_reset();
  reset_messages();
  drive_map_clear();
  current_time = CurrentTime{};
  country_settings = CountrySettings{};
  program = ProgramState{};
}

void HostTest::TearDown() {
  drive_map_clear();
  set_host(nullptr);
}
