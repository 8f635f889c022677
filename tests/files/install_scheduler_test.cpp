#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/program_entry.h"
#include "common/types.h"
#include "execution/resident.h"
#include "files/install_scheduler.h"
#include "path_prompt_fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/video.h"
#include "platform/host/install_record.h"
#include "record_bytes.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The installation as velmak runs it: ESC ends the program, the block learns the directory.
void install_as_velmak() { install_scheduler({exit_program, set_resident_dir}); }

// levels directories of eight letters, then one of last_length letters.
std::string nested(int levels, int last_length) {
  std::string path;
  for (int i = 0; i < levels; ++i) {
    path += std::string(8, static_cast<char>('A' + i)) + "\\";
  }
  return path + std::string(static_cast<size_t>(last_length), 'Z');
}

class InstallTest : public PathPromptTest {
 protected:
  void SetUp() override {
    PathPromptTest::SetUp();
    program.scheduler_dir[0] = '\0';
    program_file = place_program("VELMAK");
    offset = find_install_record(program_file);
    ASSERT_GT(offset, 0);
  }
  // A copy of this test program, which carries a record, as VELMAK.EXE in a
  // directory of drive C (a DOS path relative to its root).
  fs::path place_program(std::string directory, const TempDrive* drive = nullptr) const {
    std::replace(directory.begin(), directory.end(), '\\', '/');
    const fs::path target = (drive == nullptr ? drive_c : *drive).root() / directory / "VELMAK.EXE";
    fs::create_directories(target.parent_path());
    fs::copy_file("/proc/self/exe", target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms(0750));
    return target;
  }
  static std::string bytes_of(const fs::path& path) {
    std::ifstream in{path, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
  }
  std::string record_of(const fs::path& path) const {
    return bytes_of(path).substr(static_cast<size_t>(offset), install_area_size);
  }
  Ended install(const std::string& typed) {
    host.push_text(typed);
    host.push_key(key::enter);
    return run(install_as_velmak);
  }

  fs::path program_file;
  long offset = -1;
};

TEST_F(InstallTest, RecordsTheDirectoryInVelmakExeThereAndNothingElse) {
  const std::string before = bytes_of(program_file);
  EXPECT_EQ(install("c:\\velmak"), Ended::returned);
  EXPECT_TRUE(only_record_changed(before, bytes_of(program_file), offset, "C:\\VELMAK"));
  EXPECT_STREQ(program.scheduler_dir, "C:\\VELMAK");
  EXPECT_EQ(resident.read(393, 10), "C:\\VELMAK\0"s);
  // Back in the user's directory, with the window gone.
  EXPECT_EQ(get_current_drive(), 2);
  EXPECT_EQ(drive_map_directory(2), "JOBS");
  EXPECT_EQ(screen_text(4, 34, 14), std::string(14, ' '));
  EXPECT_EQ(screen_text(5, 5, 74), std::string(74, ' '));
  EXPECT_EQ(screen.cursor_wanted, 0);
}

TEST_F(InstallTest, DirectoryIsRecordedWithItsDriveFromTheRoot) {
  struct Case {
    std::string typed;
    std::string recorded;
    bool on_d;
  };
  const Case cases[] = {
      {"\\VELMAK", "C:\\VELMAK", false},    // no drive letter: the current drive's
      {"..\\VELMAK", "C:\\VELMAK", false},  // relative to drive C's directory, C:\JOBS
      {"C:..\\VELMAK", "C:\\VELMAK", false},  {"c:\\velmak\\", "C:\\VELMAK", false},
      {"C:\\VELMAK\\.", "C:\\VELMAK", false}, {"d:\\sched", "D:\\SCHED", true},
  };
  for (const Case& c : cases) {
    SetUp();
    const fs::path file = c.on_d ? place_program("SCHED", &drive_d) : program_file;
    EXPECT_EQ(install(c.typed), Ended::returned) << c.typed;
    EXPECT_EQ(record_of(file), c.recorded + std::string(install_dir_size - c.recorded.size(), '\0') + "\x01\x00"s)
        << c.typed;
    EXPECT_STREQ(program.scheduler_dir, c.recorded.c_str()) << c.typed;
    EXPECT_EQ(get_current_drive(), 2) << c.typed;
    TearDown();
  }
}

TEST_F(InstallTest, ShorterDirectoryLeavesTheOldTailBehindItsZero) {
  ASSERT_TRUE(write_install_record(program_file, "C:\\VELMAK\\OLD\\LONGER").ok);
  EXPECT_EQ(install("C:\\VELMAK"), Ended::returned);
  EXPECT_EQ(record_of(program_file).substr(0, 21), "C:\\VELMAK\0OLD\\LONGER\0"s);
  EXPECT_EQ(record_of(program_file).substr(install_dir_size), "\x01\x00"s);
}

TEST_F(InstallTest, FieldStopsAtSixtyThreeCharactersAndTheMarkStaysWhole) {
  const std::string directory = "C:\\" + nested(6, 6);  // 63 characters
  ASSERT_EQ(directory.size(), 63u);
  const fs::path file = place_program(directory.substr(3));
  EXPECT_EQ(install(directory + "MORE"), Ended::returned);  // a 64th character would name no directory
  EXPECT_EQ(record_of(file), directory + "\0\x01\x00"s);
  EXPECT_STREQ(program.scheduler_dir, directory.c_str());
}

TEST_F(InstallTest, DirectoryTooLongOnceTheDriveIsAddedIsRefused) {
  const std::string relative = nested(6, 7);  // C:\ and these make 64 characters
  const fs::path file = place_program(relative);
  ASSERT_TRUE(resolve_directory("C:\\" + relative));
  const std::string before = bytes_of(file);
  host.push_text("\\" + relative);
  host.push_key(key::enter);
  host.push_key(key::enter);  // the notice
  host.push_key(key::escape);
  EXPECT_EQ(run(install_as_velmak), Ended::program_ended);
  EXPECT_TRUE(host.saw(shown(70), 140));
  EXPECT_EQ(bytes_of(file), before);
}

TEST_F(InstallTest, RefusalsShowTheirMessageAndChangeNothing) {
  enum class Program { as_built, read_only, without_record };
  struct Case {
    const char* what;
    std::string typed;
    Program program;
    bool abandon;
    std::string message;
    uint8_t attribute;
    const char* program_dir = "VELMAK";  // below the root of C:
  };
  const Case cases[] = {
      {"read-only", "C:\\VELMAK", Program::read_only, false, shown(94), 12},
      {"no VELMAK.EXE", "C:\\JOBS", Program::as_built, false, shown(79), 12},
      {"no such directory", "C:\\NOWHERE", Program::as_built, false, shown(70), 140},
      {"a blank", "C:\\MY VELMAK", Program::as_built, false, shown(70), 140, "My Velmak"},
      {"a leading dot", "C:\\.VELMAK", Program::as_built, false, shown(70), 140, ".velmak"},
      {"nine characters", "C:\\SCHEDULER", Program::as_built, false, shown(70), 140, "Scheduler"},
      {"abandoned edit", "C:\\VELMAK", Program::as_built, true, shown(78), 12},
      {"not this program", "C:\\VELMAK", Program::without_record, false, "ERROR -- VELMAK.EXE could not be written",
       12},
  };
  for (const Case& c : cases) {
    SetUp();
    program_file = place_program(c.program_dir);
    if (c.program == Program::read_only) {
      fs::permissions(program_file, fs::perms(0444));
    } else if (c.program == Program::without_record) {
      drive_c.write_file("VELMAK/VELMAK.EXE", "MZ and no record");
    }
    const std::string before = bytes_of(program_file);
    host.push_text(c.typed);
    host.push_key(c.abandon ? key::escape : key::enter);
    host.push_key(key::enter);   // acknowledges the message
    host.push_key(key::escape);  // at the prompt: the end of the program
    EXPECT_EQ(run(install_as_velmak), Ended::program_ended) << c.what;
    EXPECT_TRUE(host.saw(c.message, c.attribute)) << c.what;
    EXPECT_EQ(bytes_of(program_file), before) << c.what;
    EXPECT_STREQ(program.scheduler_dir, "") << c.what;
    EXPECT_EQ(resident.read(393, 1), "\0"s) << c.what;
    EXPECT_TRUE(screen_attributes_are(0, 0, 80, 3)) << c.what;  // the program's end
    TearDown();
  }
}

TEST_F(InstallTest, AsksAgainUntilAnInstallationSucceeds) {
  host.push_text("C:\\NO");
  host.push_key(key::enter);
  host.push_key(key::enter);  // the notice
  EXPECT_EQ(run(install_as_velmak), Ended::waiting);
  // The whole notice is blanked, not only as much of it as the typed text.
  EXPECT_EQ(screen_text(18, 7, 38), std::string(38, ' '));
  EXPECT_TRUE(screen_attributes_are(18, 7, 38, 14));
  EXPECT_EQ(install("C:\\VELMAK"), Ended::returned);
  EXPECT_STREQ(program.scheduler_dir, "C:\\VELMAK");
}

TEST_F(InstallTest, PromptShowsTheWindowAndRingsForKeysThatBeginNoText) {
  host.push_extended(key::f1);  // no help in this window
  host.push_extended(key::down);
  host.push_key(key::enter);
  EXPECT_EQ(run(install_as_velmak), Ended::waiting);
  EXPECT_EQ(host.bell_count, 3);
  EXPECT_EQ(screen.current_window, 11);
  EXPECT_EQ(screen_text(4, 34, 14), " INSTALLATION ");
  EXPECT_EQ(screen_text(6, 8, 55), "IN ORDER TO PROPERLY RUN VELMAK, WE MUST KNOW THE DRIVE");
  EXPECT_EQ(screen_attribute(6, 8), 14);
  EXPECT_EQ(screen_text(10, 8, 26), "     SCHEDULER DIRECTORY: ");
  EXPECT_TRUE(screen_attributes_are(10, 35, 40, 112));
  EXPECT_EQ(screen_text(21, 5, 35), " This is the INSTALLATION routine. ");
  EXPECT_TRUE(video_screen().cursor_visible());
  EXPECT_EQ(video_screen().cursor_row, 10);
  EXPECT_EQ(video_screen().cursor_column, 35);
}

}  // namespace
