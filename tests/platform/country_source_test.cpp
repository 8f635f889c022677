#include "platform/host/country_source.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string describe(const CountryFormat& format) {
  const char* orders[] = {"MDY", "DMY", "YMD"};
  return std::string{orders[static_cast<int>(format.order)]} + format.date_separator + format.time_separator +
         (format.clock_24h ? "24" : "12");
}

TEST(CountrySource, OverrideTakesOrderSeparatorsAndClock) {
  const struct {
    const char* value;     // null: unset
    const char* expected;  // null: ignored
    bool warns;
  } cases[] = {
      {nullptr, nullptr, false},     {"MDY-:12", "MDY-:12", false},
      {"DMY.:24", "DMY.:24", false}, {"YMD/.24", "YMD/.24", false},
      {"DMY .24", "DMY .24", false}, {"", nullptr, true},
      {"mdy-:12", nullptr, true},    {"MYD-:12", nullptr, true},
      {"MDY-:13", nullptr, true},    {"MDY-:1", nullptr, true},
      {"MDY-:120", nullptr, true},   {"MDYa:12", nullptr, true},  // a letter as separator
      {"MDY-5:12", nullptr, true},   {"MDY\t:12", nullptr, true},
      {"MDY%:12", nullptr, true},    {"MDY-:\n12", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "(unset)" : "\"" + std::string{c.value} + "\"");
    const CountryOverride result = parse_country_override(c.value);
    EXPECT_EQ(result.format ? describe(*result.format) : "ignored", c.expected == nullptr ? "ignored" : c.expected);
    EXPECT_EQ(!result.warning.empty(), c.warns);
    EXPECT_EQ(result.warning.find('\n'), std::string::npos);
  }
}

TEST(CountrySource, LocaleFormatsGiveDateOrderSeparatorsAndClock) {
  const struct {
    const char* locale;  // where glibc has these formats
    const char* date_format;
    const char* time_format;
    const char* expected;
  } cases[] = {
      {"en_US", "%m/%d/%Y", "%r", "MDY/:12"},
      {"C", "%m/%d/%y", "%H:%M:%S", "MDY/:24"},
      {"de_DE", "%d.%m.%Y", "%T", "DMY.:24"},
      {"en_GB", "%d/%m/%y", "%T", "DMY/:24"},
      {"fi_FI", "%d.%m.%Y", "%H.%M.%S", "DMY..24"},
      {"sv_SE", "%Y-%m-%d", "%H:%M:%S", "YMD-:24"},
      {"ja_JP, a separator beyond ASCII", "%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5", "%H\xe6\x99\x82%M", "YMD-:24"},
      {"composite %D", "%D", "%R", "MDY/:24"},
      {"composite %F", "%F", "%I:%M %p", "YMD-:12"},
      {"padding flags and E modifier", "%-d.%-m.%Ey", "%k:%M", "DMY.:24"},
      {"day as %e, month as a name", "%e %b %Y", "%l:%M %P", "DMY :12"},
      {"12-hour hour without %p", "%m-%d-%y", "%I:%M", "MDY-:12"},
      {"%H next to %p", "%d/%m/%Y", "%H:%M %p", "DMY/:12"},
      {"no fields", "", "", "MDY-:12"},
      {"trailing percent", "%d.%m.%", "%H:%", "DMY.:24"},
      {"literal percent as separator", "%d%%%m", "%H%%%M", "DMY-:24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.locale} + ": " + c.date_format + " / " + c.time_format);
    EXPECT_EQ(describe(country_from_formats(c.date_format, c.time_format)), c.expected);
  }
}

TEST(CountrySource, DefaultLocalesCarryNoCountry) {
  const struct {
    const char* name;
    bool is_default;
  } cases[] = {
      {nullptr, true},        {"C", true},      {"POSIX", true},  {"C.UTF-8", true}, {"C.utf8", true},
      {"de_DE.UTF-8", false}, {"en_US", false}, {"Cy_GB", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name == nullptr ? "(null)" : c.name);
    EXPECT_EQ(is_default_locale(c.name), c.is_default);
  }
}

TEST(CountrySource, RecordHoldsTheFieldsAtTheirDos3Offsets) {
  uint8_t record[country_record_size];
  std::fill(std::begin(record), std::end(record), 0xEE);
  fill_country_record(CountryFormat{DateOrder::year_month_day, '/', '.', true}, record);
  for (int offset = 0; offset < country_record_size; ++offset) {
    SCOPED_TRACE(offset);
    uint8_t expected = 0;
    switch (offset) {
      case 0x00:
        expected = 2;
        break;
      case 0x0B:
        expected = '/';
        break;
      case 0x0D:
        expected = '.';
        break;
      case 0x11:
        expected = 1;
        break;
      default:
        break;
    }
    EXPECT_EQ(record[offset], expected);
  }
  fill_country_record(CountryFormat{DateOrder::day_month_year, '-', ':', false}, record);
  EXPECT_EQ(record[0x00], 1);
  EXPECT_EQ(record[0x11], 0);
}

}  // namespace
