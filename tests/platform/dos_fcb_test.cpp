#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform_fixtures.h"
#include "support/fake_host.h"

namespace {

using Fcb = std::array<uint8_t, fcb_size>;

Fcb make_fcb(uint8_t drive, const std::string& name11, uint16_t record_size = 0) {
  Fcb fcb{};
  fcb[fcb_drive] = drive;
  std::memcpy(&fcb[fcb_name], name11.data(), 11);
  fcb[fcb_record_size] = static_cast<uint8_t>(record_size);
  fcb[fcb_record_size + 1] = static_cast<uint8_t>(record_size >> 8);
  return fcb;
}

uint32_t read_u32(const uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// C:\PLANS is current; C:\ and D:\ hold a schedule each.
class FcbTest : public TwoDriveTest {
 protected:
  void SetUp() override {
    TwoDriveTest::SetUp();
    for (const char* file : {"Plans/week.skd", "Plans/Month.Skd", "Plans/long name.skd", "Plans/toolongname.skd",
                             "Plans/a.b.skd", "Plans/my jobs 5699.skd", "Plans/my jobs 9167.skd", "Plans/notes.txt",
                             "Plans/DUP.SKD", "Plans/dup.skd", "Plans/x.sk", "Plans/sub.skd/inside", "ROOT.SKD"}) {
      c_drive.write_file(file, "");
    }
    c_drive.write_file("Plans/PAY.SKD", std::string(451, 'p'));
    d_drive.write_file("DATA.SKD", "");
    ASSERT_EQ(change_directory("\\PLANS"), 0);
    set_dta(dta.data());
  }
  // Every name a search reports, as drive byte digit and the 11 name bytes.
  std::vector<std::string> search(const Fcb& pattern) {
    Fcb fcb = pattern;
    std::vector<std::string> names;
    for (int16_t result = fcb_find_first(fcb.data()); result == 0; result = fcb_find_next(fcb.data())) {
      names.push_back(std::to_string(dta[0]) + std::string(reinterpret_cast<const char*>(&dta[1]), 11));
      if (names.size() > 100) {
        break;
      }
    }
    return names;
  }
  std::array<uint8_t, 64> dta{};
};

TEST_F(FcbTest, SearchListsMatchingDosNamesOfTheDrivesCurrentDirectory) {
  struct Case {
    uint8_t drive;
    std::string pattern;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Long names under their aliases; the two that share one are left out.
      {0,
       "????????SKD",
       {"3AB~UJW8 SKD", "3DUP     SKD", "3LON~54L6SKD", "3MONTH   SKD", "3PAY     SKD", "3TOO~P2ZSSKD",
        "3WEEK    SKD"}},
      {3,
       "????????SKD",
       {"3AB~UJW8 SKD", "3DUP     SKD", "3LON~54L6SKD", "3MONTH   SKD", "3PAY     SKD", "3TOO~P2ZSSKD",
        "3WEEK    SKD"}},
      {0, "W???????SKD", {"3WEEK    SKD"}},
      {0, "week    skd", {"3WEEK    SKD"}},
      {0, "LON~54L6SKD", {"3LON~54L6SKD"}},
      {0, "MYJ~G30YSKD", {}},
      {0,
       "????????SK?",
       {"3AB~UJW8 SKD", "3DUP     SKD", "3LON~54L6SKD", "3MONTH   SKD", "3PAY     SKD", "3TOO~P2ZSSKD", "3WEEK    SKD",
        "3X       SK "}},
      {0, "????????SK ", {"3X       SK "}},
      {0, "P*      SKD", {"3PAY     SKD"}},
      {0,
       "*       *  ",
       {"3AB~UJW8 SKD", "3DUP     SKD", "3LON~54L6SKD", "3MONTH   SKD", "3NOTES   TXT", "3PAY     SKD", "3TOO~P2ZSSKD",
        "3WEEK    SKD", "3X       SK "}},
      {4, "????????SKD", {"4DATA    SKD"}},
      {0, "ROOT    SKD", {}},
      {0, "SUB     SKD", {}},
      {5, "????????SKD", {}},
      {27, "????????SKD", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(search(make_fcb(c.drive, c.pattern)), c.expected) << int{c.drive} << " " << c.pattern;
  }
}

TEST_F(FcbTest, SearchResultIsTheDriveAndDirectoryEntry) {
  chmod((c_drive.root() / "Plans" / "PAY.SKD").c_str(), 0444);
  dta.fill(0xEE);
  Fcb fcb = make_fcb(0, "PAY     SKD");
  ASSERT_EQ(fcb_find_first(fcb.data()), 0);
  EXPECT_EQ(dta[0], 3);
  EXPECT_EQ(dta[12], attribute_archive | attribute_read_only);
  EXPECT_EQ(read_u32(&dta[29]), 451u);
  EXPECT_NE(dta[25] | dta[26], 0) << "date of the file";
  EXPECT_EQ(dta[13], 0);
  EXPECT_EQ(dta[fcb_search_result_size], 0xEE) << "nothing written past the entry";
  EXPECT_EQ(fcb_find_next(fcb.data()), -1);
  EXPECT_EQ(fcb_find_next(fcb.data()), -1);
}

// Host names that differ only in case are one DOS name: the search reports,
// and measures, the very entry that opening the name reaches.
TEST_F(FcbTest, SearchAndOpenTakeTheSameOfTwoCaseTwins) {
  const struct Case {
    std::vector<std::string> twins;  // host files, 150 bytes times (index + 1)
    std::string taken;               // "" when the name stands for no file
  } cases[] = {
      {{"Twin.skd", "TWIN.SKD", "twin.skd"}, "TWIN.SKD"},
      {{"twin.skd", "Twin.skd"}, "Twin.skd"},
      {{"twin.skd", "tWIN.SKD"}, "tWIN.SKD"},
      {{"twin.skd", "TWIN.SKD/"}, ""},  // the upper-case twin is a directory
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twins[0] + " ... " + c.taken);
    for (size_t i = 0; i < c.twins.size(); ++i) {
      c_drive.write_file(c.twins[i].back() == '/' ? "Plans/" + c.twins[i] + "x" : "Plans/" + c.twins[i],
                         std::string(150 * (i + 1), 't'));
    }
    const std::vector<std::string> listed = search(make_fcb(0, "TWIN    SKD"));
    Fcb measured = make_fcb(0, "TWIN    SKD", 150);
    const int16_t measured_result = fcb_file_size(measured.data());
    if (c.taken.empty()) {
      EXPECT_TRUE(listed.empty());
      EXPECT_EQ(measured_result, 0x23FF);
    } else {
      const uint32_t bytes = static_cast<uint32_t>(std::filesystem::file_size(c_drive.root() / "Plans" / c.taken));
      EXPECT_EQ(listed, std::vector<std::string>{"3TWIN    SKD"});
      EXPECT_EQ(read_u32(&dta[29]), bytes) << "the size of the entry listed";
      EXPECT_EQ(read_u32(&measured[fcb_random_record]), bytes / 150);
      for (const char* typed : {"TWIN.SKD", "twin.skd", "Twin.Skd"}) {
        EXPECT_EQ(resolve_existing(typed).value_or(""), (c_drive.root() / "Plans" / c.taken).string()) << typed;
      }
    }
    for (const std::string& twin : c.twins) {
      std::filesystem::remove_all(c_drive.root() / "Plans" / twin);
    }
  }
}

TEST_F(FcbTest, FileSizeInRecordsRoundedUp) {
  struct Case {
    size_t bytes;
    uint16_t record_size;
    uint32_t records;
  };
  const Case cases[] = {
      {0, 150, 0},   {1, 150, 1},   {150, 150, 1}, {151, 150, 2}, {450, 150, 3},
      {451, 150, 4}, {451, 1, 451}, {129, 0, 2},   {128, 0, 1},   {70000, 150, 467},
  };
  for (const Case& c : cases) {
    c_drive.write_file("Plans/VELMAK.LOG", std::string(c.bytes, 'x'));
    Fcb fcb = make_fcb(0, "VELMAK  LOG", c.record_size);
    EXPECT_EQ(fcb_file_size(fcb.data()), 0x2300) << c.bytes << " " << c.record_size;
    EXPECT_EQ(read_u32(&fcb[fcb_random_record]), c.records) << c.bytes << " " << c.record_size;
    if (c.record_size == 0) {
      EXPECT_EQ(fcb[fcb_record_size], 128) << "the default record size is set";
    }
  }
}

TEST_F(FcbTest, FileSizeOfWhatIsNotAFile) {
  for (const auto& [drive, name] : {std::pair<uint8_t, std::string>{0, "MISSING SKD"},
                                    {0, "????????SKD"},
                                    {0, "SUB     SKD"},
                                    {5, "WEEK    SKD"},
                                    {0, "..\\ROOT SKD"},
                                    {4, "WEEK    SKD"}}) {
    Fcb fcb = make_fcb(drive, name, 150);
    fcb[fcb_random_record] = 0x55;
    EXPECT_EQ(fcb_file_size(fcb.data()), 0x23FF) << int{drive} << " " << name;
    EXPECT_EQ(fcb[fcb_random_record], 0x55) << "untouched: " << name;
  }
  Fcb found = make_fcb(3, "week    skd", 150);
  EXPECT_EQ(fcb_file_size(found.data()), 0x2300) << "drive byte 3 is C:";
}

}  // namespace
