// One zone for the scheduler: KIVO records the zone it reads local time by,
// from TZ or the configuration file's TZ line; a hand-over from a velmak in
// another zone is refused, naming both, and kivo -s tells a wait in KIVO's zone.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "execution/end_to_end_fixture.h"
#include "kivo/local_zone.h"
#include "support/json_reader.h"

namespace {

const std::filesystem::path bin_dir = VELMAK_BIN_DIR;

class ZoneAgreementTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    write_job("EARLY.COM", "exit 0\n");
    write_schedule("EARLY", {{ProgramType::com, "C:\\JOBS\\EARLY", " 5:00A", "03-14-27", ""}});
    // 12:00 EST the day before the spring change.
    clock_offset_seconds_ = static_cast<long>(utc_seconds("2027-03-13 17:00:00") - std::time(nullptr));
  }
  // The programs' environment with TZ set to the zone, or unset.
  std::vector<std::string> with_zone(const char* zone) const {
    std::vector<std::string> entries;
    for (const std::string& entry : environment()) {
      if (!entry.starts_with("TZ=")) {
        entries.push_back(entry);
      }
    }
    if (zone != nullptr) {
      entries.push_back(std::string("TZ=") + zone);
    }
    return entries;
  }
  void start_kivo_in(const std::vector<std::string>& entries) {
    kivo_pid_ = spawn_in(entries, {(bin_dir / "kivo").string(), "-f"}, state_, "kivo");
    ASSERT_TRUE(comes_true([this] { return read_text(state_ / "drives").find("TZ=") != std::string::npos; }, 250))
        << diagnostics();
  }
  std::string waiting_due(const char* zone) {
    const std::string name = "status" + std::to_string(runs_++);
    spawn_in(with_zone(zone), {(bin_dir / "kivo").string(), "--status", "--json"}, state_, name);
    std::string output;
    comes_true(
        [&] {
          output = read_text(state_ / (name + ".txt"));
          return !output.empty() && output.back() == '\n';
        },
        250);
    const std::optional<JsonValue> status = parse_json(output);
    return status ? (*status)["waiting"]["due"].text : "no status: " + output;
  }
  int runs_ = 0;
};

TEST_F(ZoneAgreementTest, AHandOverFromAnotherZoneIsRefusedNamingBoth) {
  LocalZone zone{"America/New_York"};
  start_kivo_in(with_zone("UTC"));
  EXPECT_NE(start_schedule("early"), 0);
  EXPECT_NE(read_text(state_ / "velmak.txt")
                .find("KIVO RUNS BY TZ UTC, VELMAK BY America/New_York: SET TZ ALIKE, LOAD KIVO AGAIN"),
            std::string::npos)
      << diagnostics();
  EXPECT_FALSE(pending());
  EXPECT_EQ(status_letters(log()), "");
}

TEST_F(ZoneAgreementTest, KivoTakesTheZoneOfTheConfigurationFileAndTellsItsWaitInIt) {
  LocalZone zone{"America/New_York"};
  write_text(state_ / "velmak.conf", "TZ=America/New_York\n", std::filesystem::perms::owner_read);
  more_variables_.push_back("VELMAK_CONFIG=" + (state_ / "velmak.conf").string());
  start_kivo_in(with_zone(nullptr));  // as a service starts it
  ASSERT_EQ(start_schedule("early"), 0) << diagnostics();
  ASSERT_TRUE(pending());
  // Asked from a shell in another zone, before and after KIVO notices.
  EXPECT_EQ(waiting_due("UTC"), "2027-03-14T05:00:00-04:00");
  ASSERT_TRUE(comes_true([this] { return read_text(state_ / "kivo.log").find("due") != std::string::npos; }, 250));
  EXPECT_EQ(waiting_due("UTC"), "2027-03-14T05:00:00-04:00");
}

}  // namespace
