// The country conventions reported through INT 21h AX=3800h, taken from the
// host's locale or from the VELMAK_COUNTRY variable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* country_variable = "VELMAK_COUNTRY";
constexpr int country_record_size = 34;

// The DOS date format codes.
enum class DateOrder : uint16_t { month_day_year = 0, day_month_year = 1, year_month_day = 2 };

struct CountryFormat {
  DateOrder order = DateOrder::month_day_year;
  char date_separator = '-';
  char time_separator = ':';
  bool clock_24h = false;
};

struct CountryOverride {
  std::optional<CountryFormat> format;  // empty when unset or malformed
  std::string warning;                  // one line when malformed
};

// VELMAK_COUNTRY's value (null when unset): ORDER DATESEP TIMESEP CLOCK, as in
// MDY-:12 or DMY.:24; ORDER one of MDY, DMY, YMD, CLOCK 12 or 24.
CountryOverride parse_country_override(const char* value);

// The C and POSIX locales (and C.UTF-8) carry no country: DOS's default applies.
bool is_default_locale(const char* locale_name);

// The conventions of strftime formats as nl_langinfo gives them (D_FMT, T_FMT).
CountryFormat country_from_formats(std::string_view date_format, std::string_view time_format);

// A DOS 3 country record: date format word at 0, date separator at 0Bh, time
// separator at 0Dh, time format byte at 11h (bit 0: 24-hour clock); the rest zero.
void fill_country_record(const CountryFormat& format, uint8_t record[country_record_size]);
