#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"

namespace {

TEST(DosNames, ParsePath) {
  struct Case {
    std::string text;
    int drive;
    bool from_root;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"WEEK.SKD", -1, false, {"WEEK.SKD"}},
      {"c:\\util\\x", 2, true, {"util", "x"}},
      {"D:DATA", 3, false, {"DATA"}},
      {"\\", -1, true, {}},
      {"C:\\", 2, true, {}},
      {"WEEK    .SKD", -1, false, {"WEEK.SKD"}},
      {"VELMAK  .LOG", -1, false, {"VELMAK.LOG"}},
      {"A\\.\\B\\..\\C", -1, false, {"A", "B", "..", "C"}},
      {"\\\\SUB\\\\", -1, true, {"SUB"}},
      {"NAME.", -1, false, {"NAME"}},
      {"NAME.EX  ", -1, false, {"NAME.EX"}},
      {"\x81X      .SKD", -1, false, {"\x81X.SKD"}},
      {"C:\\MY_DOCS\\P$Y{1}.~-@", 2, true, {"MY_DOCS", "P$Y{1}.~-@"}},
  };
  for (const Case& c : cases) {
    const std::optional<DosPath> path = parse_dos_path(c.text);
    ASSERT_TRUE(path) << c.text;
    EXPECT_EQ(path->drive, c.drive) << c.text;
    EXPECT_EQ(path->from_root, c.from_root) << c.text;
    EXPECT_EQ(path->parts, c.parts) << c.text;
  }
}

TEST(DosNames, RefusedPaths) {
  // Every component goes through the one name test, directories as well as the last name.
  const std::string refused[] = {
      "",
      "C:",
      "1:\\X",
      "X/Y",
      "..\\a/b",
      std::string{"A\0B", 3},
      "SUB\\C:X",
      "        .SKD",
      ".SKD",
      "\\.bashrc",
      "SUB\\   ",
      "C:\\MY DOCS\\HELLO",
      " PAY    .SKD",
      "A B     .SKD",
      "C:\\.CONFIG\\JOBS",
      "A.B     .SKD",
      "DOCUMENTS\\X",
      "WEEK.SKDX",
      "A*B.SKD",
      "A?.SKD",
      "...",
  };
  for (const std::string& text : refused) {
    EXPECT_FALSE(parse_dos_path(text)) << text;
  }
}

TEST(DosNames, WhatADosNameCanHold) {
  const struct Case {
    std::string name;
    bool taken;
  } cases[] = {
      {"A", true},
      {"12345678", true},
      {"12345678.123", true},
      {"X.Y", true},
      {"!#$%&'()", true},
      {"-@^_`{}~.A1", true},
      {"week.skd", true},
      {"", false},
      {"123456789", false},
      {"A.1234", false},
      {"A.", false},
      {".A", false},
      {".", false},
      {"..", false},
      {"A.B.C", false},
      {"A B", false},
      {" A", false},
      {"A:B", false},
      {"A\\B", false},
      {"A/B", false},
      {"A+B", false},
      {"A=B", false},
      {"A;B", false},
      {"A,B", false},
      {"A[B]", false},
      {"A|B", false},
      {"A<B>", false},
      {"A\"B", false},
      {"A*", false},
      {"A?", false},
      {"\x81X", true},  // code page 437 letters, as DOS takes them
      {"\xC4\xE9T\xC9.\xFF", true},
      {"A\tB", false},
      {std::string{"A\0", 2}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_dos_name(c.name), c.taken) << c.name;
    // The directory search leaves out exactly what the name test refuses.
    EXPECT_EQ(fcb_form(c.name).has_value(), c.taken) << c.name;
  }
}

TEST(DosNames, VeryLongPathDoesNotBreakTheParser) {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "..\\AB\\";
  }
  const std::optional<DosPath> path = parse_dos_path(text);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->parts.size(), 40000u);
}

TEST(DosNames, FcbFormOfDosNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"week.skd", "WEEK    SKD"},
      {"README", "README     "},
      {"A.B", "A       B  "},
      {"12345678.123", "12345678123"},
      {"p$y_1~{}.s-k", "P$Y_1~{}S-K"},
      {"\x82t\x82.skd", "\x82T\x82     SKD"},
      {"123456789.SKD", ""},
      {"LONG.SKDX", ""},
      {"a.b.c", ""},
      {".bashrc", ""},
      {"two words.skd", ""},
      {"plus+.skd", ""},
  };
  for (const auto& [name, fcb] : cases) {
    EXPECT_EQ(fcb_form(name).value_or(""), fcb) << name;
  }
}

TEST(DosNames, CaseRulesTouchOnlyAsciiLetters) {
  EXPECT_EQ(dos_upper("week-\xE9.skd"), "WEEK-\xE9.SKD");
  EXPECT_TRUE(dos_names_equal("Week.Skd", "WEEK.SKD"));
  EXPECT_FALSE(dos_names_equal("WEEK.SKD", "WEEK.SK"));
  EXPECT_FALSE(dos_names_equal("\xE9", "\xC9"));
  EXPECT_EQ(dos_directory_text({"util", "Sub"}), "UTIL\\SUB");
}

}  // namespace
