#include "platform/dos/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/dos/resident_block_file.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

std::string value_of(const std::optional<Setting>& setting) { return setting ? setting->value : "(unset)"; }
std::string origin_of(const std::optional<Setting>& setting) { return setting ? setting->origin : "(unset)"; }

TEST(ConfigFileTest, TheFormsOfALine) {
  const ScopedVariable home{"HOME", "/home/user"};
  const std::string text =
      "# drives of the week\n"
      "\n"
      "   # an indented comment\n"
      "DRIVE_D=/srv/jobs\n"
      "  DRIVE_E =  ~/My Docs  \r\n"
      "DRIVE_F=~\n"
      "DRIVE_G=/a=b#c\n"
      "COUNTRY=DMY.:24\n"
      "STATE_DIR=~/state\n"
      "TZ=Europe/Berlin\n"
      "\tCLOCK_OFFSET\t=\t-90";  // no line break at the end
  ConfigFile settings;
  std::string problem;
  ASSERT_TRUE(parse_config_file(text, "/etc/v.conf", settings, problem)) << problem;
  EXPECT_EQ(value_of(settings.drives[3]), "/srv/jobs");
  EXPECT_EQ(origin_of(settings.drives[3]), "/etc/v.conf line 4");
  EXPECT_EQ(value_of(settings.drives[4]), "/home/user/My Docs");
  EXPECT_EQ(value_of(settings.drives[5]), "/home/user");
  EXPECT_EQ(value_of(settings.drives[6]), "/a=b#c");
  EXPECT_EQ(value_of(settings.country), "DMY.:24");
  EXPECT_EQ(value_of(settings.clock_offset), "-90");
  EXPECT_EQ(origin_of(settings.clock_offset), "/etc/v.conf line 11");
  EXPECT_EQ(value_of(settings.state_dir), "/home/user/state");
  EXPECT_EQ(value_of(settings.zone), "Europe/Berlin");
  EXPECT_FALSE(settings.drives[2]);
}

// The first bad line is named with its number and the whole file is refused:
// what was set before stays as it was.
TEST(ConfigFileTest, ABadLineIsNamedAndChangesNothing) {
  const struct Case {
    std::string text;
    std::string problem;
  } cases[] = {
      {"DRIVE_D=/a\nDRIVE_E /b\n", "f line 2: no '=' between a key and its value"},
      {"drive_d=/a\n", "f line 1: unknown key \"drive_d\""},
      {"\n\nDRIVE_AA=/a\n", "f line 3: unknown key \"DRIVE_AA\""},
      {"DRIVE_1=/a\n", "f line 1: unknown key \"DRIVE_1\""},
      {"=/a\n", "f line 1: unknown key \"\""},
      {"SHELL\x1b[2J=/a\n", "f line 1: unknown key \"SHELL?[2J\""},
      {"DRIVE_D=/a\n# again\nDRIVE_D=/b\n", "f line 3: DRIVE_D is set already at f line 1"},
      {"COUNTRY=DMY.:24\nCOUNTRY=DMY.:24\n", "f line 2: COUNTRY is set already at f line 1"},
      {"COUNTRY=DMY:24\n",
       "f line 1: COUNTRY wants date order, date separator, time separator and clock, such as MDY-:12 or DMY.:24"},
      {"COUNTRY=dmy.:24\n",
       "f line 1: COUNTRY wants date order, date separator, time separator and clock, such as MDY-:12 or DMY.:24"},
      {"CLOCK_OFFSET=1.5\n", "f line 1: CLOCK_OFFSET wants signed whole seconds within a hundred years"},
      {"CLOCK_OFFSET=3155760001\n", "f line 1: CLOCK_OFFSET wants signed whole seconds within a hundred years"},
      {"CLOCK_OFFSET=\n", "f line 1: CLOCK_OFFSET has no value"},
      {"DRIVE_D=  \n", "f line 1: DRIVE_D has no value"},
      {"TZ=Nowhere/Atlantis\n",
       "f line 1: TZ wants a zone of the system's tzdata, such as Europe/Berlin, or a POSIX TZ string"},
      {"TZ=../../etc/passwd\n",
       "f line 1: TZ wants a zone of the system's tzdata, such as Europe/Berlin, or a POSIX TZ string"},
      {"DRIVE_D=jobs\n", "f line 1: DRIVE_D wants an absolute directory, or one below ~/"},
      {"DRIVE_D=~user/jobs\n", "f line 1: DRIVE_D wants an absolute directory, or one below ~/"},
      {"STATE_DIR=state\n", "f line 1: STATE_DIR wants an absolute directory, or one below ~/"},
      {std::string("DRIVE_D=/a\nDRIVE_E=/b\0/c\n", 25), "f line 2: a NUL byte in the line"},
      {std::string("# \0\n", 4), "f line 1: a NUL byte in the line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ConfigFile settings;
    settings.drives[4] = Setting{"/kept", "VELMAK_DRIVE_E"};
    std::string problem;
    EXPECT_FALSE(parse_config_file(c.text, "f", settings, problem));
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(value_of(settings.drives[4]), "/kept");
    EXPECT_FALSE(settings.drives[3]);
    EXPECT_FALSE(settings.country);
  }
}

TEST(ConfigFileTest, WhereTheFileIsLookedFor) {
  const struct Case {
    std::optional<std::string> chosen, config_home, home;
    std::string path;
  } cases[] = {
      {"/x/v.conf", "/cfg", "/h", "/x/v.conf"},
      {"", "/cfg", "/h", "/cfg/velmak/velmak.conf"},
      {std::nullopt, std::nullopt, "/h", "/h/.config/velmak/velmak.conf"},
      {std::nullopt, "", "/h", "/h/.config/velmak/velmak.conf"},
      {std::nullopt, "cfg", "/h", "/h/.config/velmak/velmak.conf"},  // a relative XDG value is ignored
  };
  for (const Case& c : cases) {
    const ScopedVariable chosen{config_variable, c.chosen};
    const ScopedVariable config_home{"XDG_CONFIG_HOME", c.config_home};
    const ScopedVariable home{"HOME", c.home};
    EXPECT_EQ(config_file_path(), c.path);
  }
}

class LoadedConfigFileTest : public ::testing::Test {
 protected:
  void TearDown() override { clear_config_file(); }
  TempDirectory directory;
  const fs::path path = directory.path() / "velmak.conf";
  ScopedVariable chosen{config_variable, path.string()};
};

// Each variable overrides its own key, and only that one.
TEST_F(LoadedConfigFileTest, TheEnvironmentOverridesTheFileKeyByKey) {
  std::ofstream{path} << "DRIVE_D=/d\nDRIVE_E=/e\nCOUNTRY=DMY.:24\nCLOCK_OFFSET=60\nTZ=CET-1CEST\n"
                         "ON_FAILURE=notify-send \"velmak: $VELMAK_JOB failed\"\n";
  std::string problem;
  ASSERT_TRUE(load_config_file(problem)) << problem;
  {
    const ScopedVariable on_failure{"VELMAK_ON_FAILURE", std::nullopt};
    EXPECT_EQ(value_of(on_failure_setting()), "notify-send \"velmak: $VELMAK_JOB failed\"");
  }
  {
    // Empty: no command, whatever the file says.
    const ScopedVariable on_failure{"VELMAK_ON_FAILURE", ""};
    EXPECT_FALSE(on_failure_setting());
  }
  const ScopedVariable drive_d{"VELMAK_DRIVE_D", "/other"};
  const ScopedVariable drive_e{"VELMAK_DRIVE_E", ""};  // empty: as unset
  const ScopedVariable country{"VELMAK_COUNTRY", "YMD/.24"};
  const ScopedVariable offset{"VELMAK_CLOCK_OFFSET", std::nullopt};
  EXPECT_EQ(value_of(drive_setting(3)), "/other");
  EXPECT_EQ(origin_of(drive_setting(3)), "VELMAK_DRIVE_D");
  EXPECT_EQ(value_of(drive_setting(4)), "/e");
  EXPECT_EQ(origin_of(drive_setting(4)), path.string() + " line 2");
  EXPECT_EQ(value_of(country_setting()), "YMD/.24");
  EXPECT_EQ(value_of(clock_offset_setting()), "60");
  EXPECT_FALSE(drive_setting(5));
  {
    const ScopedVariable zone{"TZ", "Asia/Tokyo"};
    EXPECT_EQ(value_of(zone_setting()), "Asia/Tokyo");
  }
  const ScopedVariable zone{"TZ", std::nullopt};
  EXPECT_EQ(origin_of(zone_setting()), path.string() + " line 5");
}

// A shell and the service agree on KIVO's state directory when the file holds it.
TEST_F(LoadedConfigFileTest, TheStateDirectoryComesFromTheVariableTheFileOrXdg) {
  const ScopedVariable home{"HOME", "/h"};
  const ScopedVariable xdg{"XDG_STATE_HOME", "relstate"};
  const ScopedVariable chosen_state{state_dir_variable, std::nullopt};
  EXPECT_EQ(state_directory(), "/h/.local/state/velmak") << "a relative XDG_STATE_HOME is ignored";
  std::ofstream{path} << "STATE_DIR=/srv/state\n";
  std::string problem;
  ASSERT_TRUE(load_config_file(problem)) << problem;
  EXPECT_EQ(state_directory(), "/srv/state");
  const ScopedVariable variable{state_dir_variable, "/mine"};
  EXPECT_EQ(state_directory(), "/mine");
}

TEST_F(LoadedConfigFileTest, AMissingFileSetsNothingAndOneThatCannotBeReadIsSaid) {
  std::string problem;
  ASSERT_TRUE(load_config_file(problem)) << problem;
  const ScopedVariable offset{"VELMAK_CLOCK_OFFSET", std::nullopt};
  EXPECT_FALSE(clock_offset_setting());

  fs::create_directory(path);
  EXPECT_FALSE(load_config_file(problem));
  EXPECT_EQ(problem, path.string() + ": not a plain file");
  fs::remove(path);
  // A FIFO is refused at once: nothing writes to it, so a read would wait for ever.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(load_config_file(problem));
  EXPECT_EQ(problem, path.string() + ": not a plain file");
  fs::remove(path);
  std::ofstream{path} << std::string(64 * 1024 + 1, '#');
  EXPECT_FALSE(load_config_file(problem));
  EXPECT_EQ(problem, path.string() + ": larger than 64 KiB, so no configuration file");
}

}  // namespace
