#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_names.h"
#include "platform/dos/host_names.h"
#include "platform/host/cp437.h"
#include "platform/host/utf8_text.h"

namespace {

// Stored paths hold these aliases for years: a change to any row breaks them.
TEST(HostNames, DosNamesOfHostEntries) {
  const struct Case {
    std::string host_name;
    std::string dos_name;
    bool alias;
  } cases[] = {
      {"week.skd", "WEEK.SKD", false},
      {"WEEK.SKD", "WEEK.SKD", false},
      {"\xC3\x9C"
       "ber",
       "\x9A"
       "BER",
       false},
      {"\xC3\xA9t\xC3\xA9.skd", "\x82T\x82.SKD", false},
      {"christopher", "CHR~KUNA", true},
      {"john.smith", "JOH~PLT5.SMI", true},
      {"My Jobs", "MYJ~MPGP", true},
      {"my jobs", "MYJ~5GBT", true},
      {"backup-scripts", "BAC~JACY", true},
      {".config", "CON~XLO3", true},
      {"archive.tar.gz", "ARC~IBY7.GZ", true},
      {"name.", "NAM~OKWO", true},
      {"caf\xC3\xA9 \xC3\xB1.txt", "CAF~3L0T.TXT", true},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "~Q4I9", true},
      {"bad\xFFname.txt", "BAD~1Z9C.TXT", true},
      {"a.b.c", "AB~KL8F.C", true},
      {"x.+++", "X~B8EM", true},
  };
  for (const Case& c : cases) {
    const DosEntryName entry = dos_entry_name(c.host_name);
    EXPECT_EQ(entry.name, c.dos_name) << c.host_name;
    EXPECT_EQ(entry.alias, c.alias) << c.host_name;
    EXPECT_TRUE(is_dos_name(entry.name)) << c.host_name;
  }
}

TEST(HostNames, DosNamesAreSpeltInUtf8OnTheHost) {
  EXPECT_EQ(host_spelling("\x9A"
                          "BER"),
            "\xC3\x9C"
            "BER");
  EXPECT_EQ(host_spelling("WEEK.SKD"), "WEEK.SKD");
  EXPECT_EQ(exact_dos_name(host_spelling("\x82T\xE1.\xAB")), "\x82T\xE1.\xAB");
}

TEST(Utf8Text, DecodesOnlyWellFormedText) {
  const struct Case {
    std::string text;
    bool well_formed;
  } cases[] = {
      {"plain", true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"\x82", false},
      {"\xC3", false},
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE2\x82", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_utf8(c.text).has_value(), c.well_formed) << c.text;
  }
}

TEST(Utf8Text, CodePage437BytesCrossBothWays) {
  EXPECT_EQ(utf8_from_cp437("CAF\x82 \xA4 \xAB"), "CAF\xC3\xA9 \xC3\xB1 \xC2\xBD");
  EXPECT_EQ(cp437_from_utf8("caf\xC3\xA9 \xC3\xB1 \xC2\xBD"), "caf\x82 \xA4 \xAB");
  EXPECT_FALSE(cp437_from_utf8("\xE2\x82\xAC"));  // the euro sign is not in the code page
  EXPECT_FALSE(cp437_from_utf8("\x82"));
}

TEST(Utf8Text, EscapesWhatIsNotUtf8) {
  EXPECT_EQ(utf8_escaped("ok \xC3\xA9 \x82\xFF end"), "ok \xC3\xA9 \\x82\\xFF end");
  EXPECT_EQ(utf8_escaped("\xE2\x82"), "\\xE2\\x82");
}

}  // namespace
