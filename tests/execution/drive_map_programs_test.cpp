// The configuration file and the drive map as the built programs share them:
// KIVO started without the user's environment, KIVO and velmak disagreeing
// about a drive, a bad line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "execution/end_to_end_fixture.h"
#include "execution/engine_fixture.h"
#include "platform/host/time_zone.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms read_write = fs::perms::owner_read | fs::perms::owner_write;

class DriveMapProgramsTest : public EndToEndTest {
 protected:
  fs::path velmak() const { return drive_ / "VELMAK" / "VELMAK.EXE"; }
  // A schedule E2E in the host directory jobs, its one batch line FIRST due at the moment.
  void write_schedule(const fs::path& jobs, const std::string& dos_jobs, const std::tm& due) const {
    write_text(jobs / "FIRST.BAT", "echo ran >> ran.txt\n", read_write);
    std::string schedule = header_record("E2E     .SKD");
    schedule += record_bytes(make_line({ProgramType::bat, dos_jobs + "\\FIRST", time_text(due), date_text(due), "D"}));
    write_text(jobs / "E2E.SKD", schedule, read_write);
  }
  void stop_kivo() {
    kill(kivo_pid_, SIGTERM);
    waitpid(kivo_pid_, nullptr, 0);
    kivo_pid_ = -1;
  }
};

// KIVO loaded without D:, or with D: elsewhere, would look for D:\WORK in vain
// when the line fell due while velmak showed it waiting. The hand-over is
// refused instead, naming the drive; with the same D: it goes through.
TEST_F(DriveMapProgramsTest, AHandOverOntoADriveKivoSeesOtherwiseIsRefusedNamingIt) {
  const fs::path d_root = drive_ / "ddrive";
  fs::create_directories(drive_ / "elsewhere");
  write_schedule(d_root / "WORK", "D:\\WORK", local_moment(std::time(nullptr) + 24 * 3600));
  const std::string refusal = "KIVO DOES NOT SEE DRIVE D: AS VELMAK DOES, LOAD KIVO AGAIN";
  const struct Case {
    std::vector<std::string> kivo_variables;
    bool handed_over;
  } cases[] = {
      {{}, false},
      {{"VELMAK_DRIVE_D=" + (drive_ / "elsewhere").string()}, false},
      {{"VELMAK_DRIVE_D=" + d_root.string()}, true},
  };
  int run_number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kivo_variables.empty() ? "KIVO without D:" : c.kivo_variables[0]);
    more_variables_ = c.kivo_variables;
    start_kivo();
    more_variables_ = {"VELMAK_DRIVE_D=" + d_root.string()};
    const std::string name = "velmak-" + std::to_string(++run_number);
    const int status = run({velmak().string(), "-S", "e2e"}, d_root / "WORK", name);
    const std::string said = read_text(state_ / (name + ".txt"));
    EXPECT_EQ(said.find(refusal) != std::string::npos, !c.handed_over) << said;
    EXPECT_EQ(pending(), c.handed_over);
    EXPECT_EQ(status_letters(log()), c.handed_over ? "W" : "");
    EXPECT_EQ(status, c.handed_over ? 0 : 1);
    stop_kivo();
  }
}

// A service manager starts KIVO with HOME and little else: the file gives it
// the drives and the clock offset velmak has, and the job on D: runs. Loaded
// before velmak's first use, KIVO makes the velmak home that is V:.
TEST_F(DriveMapProgramsTest, KivoStartedWithOnlyHomeFindsTheDrivesOfTheFileAndRunsTheJob) {
  const TempDirectory home;
  fs::create_directories(home.path() / ".local" / "state");
  fs::create_directory_symlink(state_, home.path() / ".local" / "state" / "velmak");
  const fs::path work = drive_ / "dwork";
  const time_t now = std::time(nullptr);
  clock_offset_seconds_ = ((55 - now % 60) + 60) % 60;  // the line falls due in five seconds
  write_schedule(work / "WORK", "D:\\WORK", local_moment(now + clock_offset_seconds_ + 60));
  const fs::path conf = home.path() / ".config" / "velmak" / "velmak.conf";
  write_text(conf,
             "# as a user keeps it\nDRIVE_C=" + drive_.string() + "\nDRIVE_D=" + work.string() +
                 "\nCLOCK_OFFSET=" + std::to_string(clock_offset_seconds_) + "\n",
             read_write);
  // nowtime in the job knows only the variable: KIVO hands the file's offset on.
  write_text(work / "WORK" / "FIRST.BAT", "echo ran >> ran.txt\necho \"$VELMAK_CLOCK_OFFSET\" > offset.txt\n",
             read_write);

  kivo_pid_ = spawn_in({"HOME=" + home.path().string()}, {VELMAK_BIN_DIR "/kivo", "-f"}, "/", "kivo");
  ASSERT_TRUE(comes_true([&] { return fs::exists(state_ / "drives"); }, 250)) << diagnostics();
  more_variables_ = {"VELMAK_CONFIG=" + conf.string()};
  ASSERT_EQ(run({velmak().string(), "-S", "e2e"}, work / "WORK", "velmak"), 0) << diagnostics();
  // Asked from a shell without the file, the status still reads the schedule
  // on D: as KIVO sees it.
  more_variables_ = {};
  EXPECT_EQ(run({VELMAK_BIN_DIR "/kivo", "--status"}, "/", "status"), 0);
  EXPECT_NE(read_text(state_ / "status.txt").find("schedule's command: D:\\WORK\\FIRST"), std::string::npos)
      << read_text(state_ / "status.txt");
  ASSERT_TRUE(comes_true([&] { return status_letters(log()) == "FW" && pending(); }, 1000)) << diagnostics();

  EXPECT_EQ(read_text(work / "WORK" / "ran.txt"), "ran\n");
  EXPECT_EQ(read_text(work / "WORK" / "offset.txt"), std::to_string(clock_offset_seconds_) + "\n");
  EXPECT_EQ(read_text(state_ / "drives"), "C=" + drive_.string() + "\nD=" + work.string() + "\nV=" +
                                              home.path().string() + "/.local/share/velmak\nTZ=" + zone_name() + "\n");
  struct stat info {};
  ASSERT_EQ(stat((state_ / "drives").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Every program that reads the file stops at a bad line before it draws,
// writes or loads anything.
TEST_F(DriveMapProgramsTest, ABadConfigurationLineStopsVelmakAndKivoBeforeTheyTouchAnything) {
  const fs::path conf = state_ / "velmak.conf";
  write_text(conf, "DRIVE_D=/srv\n\nDRIVE_D=/tmp\n", read_write);
  more_variables_ = {"VELMAK_CONFIG=" + conf.string()};
  write_schedule(drive_ / "JOBS", "C:\\JOBS", local_moment(std::time(nullptr) + 24 * 3600));
  const std::string schedule = schedule_file("E2E");
  const std::string why = conf.string() + " line 3: DRIVE_D is set already at " + conf.string() + " line 1\n";
  const struct Case {
    std::vector<std::string> words;
    std::string said;
  } cases[] = {
      {{velmak().string(), "-S", "e2e"}, "velmak: " + why},
      {{velmak().string()}, "velmak: " + why},
      {{VELMAK_BIN_DIR "/kivo", "-f"}, "kivo: " + why},
      {{VELMAK_BIN_DIR "/kivo"}, "kivo: " + why},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    fs::remove(state_ / "said.txt");
    EXPECT_EQ(run(c.words, drive_ / "JOBS", "said"), 1);
    EXPECT_EQ(read_text(state_ / "said.txt"), c.said);
    EXPECT_FALSE(fs::exists(drive_ / "VELMAK" / "VELMAK.LOG"));
    EXPECT_FALSE(fs::exists(state_ / "kivo.log"));
    EXPECT_FALSE(fs::exists(state_ / "drives"));
    EXPECT_EQ(schedule_file("E2E"), schedule);
  }
}

}  // namespace
