/*
 * Works out DOS country conventions by one of two routes and lays the result out as a record. An
 * override string is taken whole or rejected with a warning. Locale formats are first flattened by
 * parse_format into a list of conversions and literals, which is then scanned for the field order,
 * the separators and the kind of clock. Either route ends in a CountryFormat, which
 * fill_country_record turns into bytes.
 */
#include "platform/host/country_source.h"

#include <cstring>
#include <vector>

namespace {

struct OrderName {
  std::string_view name;
  DateOrder order;
};
constexpr OrderName order_names[] = {
    {"MDY", DateOrder::month_day_year},
    {"DMY", DateOrder::day_month_year},
    {"YMD", DateOrder::year_month_day},
};

// A separator DOS could show: printable ASCII, neither letter nor digit.
bool is_separator(char character) {
  const unsigned char byte = static_cast<unsigned char>(character);
  const bool alphanumeric =
      (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  // The percent sign is refused as well, so a literal %% after a field gives the fallback
  // separator.
  return byte >= 0x20 && byte < 0x7F && !alphanumeric && byte != '%';
}

std::optional<CountryFormat> read_override(std::string_view text) {
  constexpr size_t override_length = 7;
  // The exact length makes the fixed positions below valid: in DMY.:24, characters 0-2 are the
  // order, 3 and 4 the separators, 5 and 6 the clock.
  if (text.size() != override_length) {
    return std::nullopt;
  }
  CountryFormat format;
  bool order_known = false;
  for (const OrderName& entry : order_names) {
    if (text.substr(0, 3) == entry.name) {
      format.order = entry.order;
      order_known = true;
    }
  }
  const std::string_view clock = text.substr(5);
  if (!order_known || !is_separator(text[3]) || !is_separator(text[4]) || (clock != "12" && clock != "24")) {
    return std::nullopt;
  }
  format.date_separator = text[3];
  format.time_separator = text[4];
  format.clock_24h = clock == "24";
  return format;
}

// A strftime format as a list of items: conversion letters, or literal characters.
struct FormatItem {
  bool conversion = false;
  char character = 0;
};

// Composite conversions in terms of simple ones; none holds another composite.
std::string_view expansion(char letter) {
  switch (letter) {
    case 'D':
      return "%m/%d/%y";
    case 'F':
      return "%Y-%m-%d";
    case 'r':
      return "%I:%M:%S %p";
    case 'R':
      return "%H:%M";
    case 'T':
      return "%H:%M:%S";
    default:
      return {};
  }
}

void parse_format(std::string_view format, std::vector<FormatItem>& items) {
  for (size_t index = 0; index < format.size(); ++index) {
    if (format[index] != '%') {
      items.push_back(FormatItem{false, format[index]});
      continue;
    }
    // glibc's flags, field width and the E and O modifiers change no order.
    ++index;
    // strchr also matches a NUL, so a NUL is skipped here and cannot become a conversion that
    // is_one_of would find in every set.
    while (index < format.size() && std::strchr("-_0^#123456789EO", format[index]) != nullptr) {
      ++index;
    }
    // A format that ends inside a conversion, such as one with a trailing %, loses that conversion
    // and keeps the items before it.
    if (index == format.size()) {
      return;
    }
    const char letter = format[index];
    if (letter == '%') {
      items.push_back(FormatItem{false, '%'});
    } else if (const std::string_view composite = expansion(letter); !composite.empty()) {
      // The expansion goes into the same list, so its literals can serve as separators: %T adds
      // the five items H : M : S.
      parse_format(composite, items);
    } else {
      items.push_back(FormatItem{true, letter});
    }
  }
}

bool is_one_of(const FormatItem& item, const char* letters) {
  return item.conversion && std::strchr(letters, item.character) != nullptr;
}

// The literal right after the first of the fields, when it makes a separator.
char separator_after(const std::vector<FormatItem>& items, const char* field_letters, char fallback) {
  // The first matching field decides, even if a later one has a better separator. With %d.%m.%Y
  // the items are d . m . Y and the result is a dot; a space counts too, as in %d %b %Y.
  for (size_t index = 0; index + 1 < items.size(); ++index) {
    if (is_one_of(items[index], field_letters)) {
      const FormatItem& next = items[index + 1];
      return !next.conversion && is_separator(next.character) ? next.character : fallback;
    }
  }
  return fallback;
}

constexpr const char* day_letters = "de";
constexpr const char* month_letters = "mbBh";
constexpr const char* year_letters = "yYCG";
constexpr const char* date_field_letters = "dembBhyYCG";
constexpr const char* hour_letters = "HkIl";

// The first day, month or year field settles the order. Other conversions are passed over, so %a
// %d %b %Y gives day_month_year.
DateOrder order_of(const std::vector<FormatItem>& items) {
  for (const FormatItem& item : items) {
    if (is_one_of(item, year_letters)) {
      return DateOrder::year_month_day;
    }
    if (is_one_of(item, day_letters)) {
      return DateOrder::day_month_year;
    }
    if (is_one_of(item, month_letters)) {
      return DateOrder::month_day_year;
    }
  }
  return DateOrder::month_day_year;
}

}  // namespace

CountryOverride parse_country_override(const char* value) {
  if (value == nullptr) {
    return {};
  }
  std::optional<CountryFormat> format = read_override(value);
  if (!format) {
    // The value itself is not echoed: it may hold control characters.
    return {std::nullopt, std::string{"ignoring "} + country_variable +
                              ": expected date order, date separator, time separator and clock, "
                              "such as MDY-:12 or DMY.:24"};
  }
  return {format, {}};
}

bool is_default_locale(const char* locale_name) {
  if (locale_name == nullptr) {
    return true;
  }
  const std::string_view name{locale_name};
  // The dot in the prefix keeps the match to names such as C.UTF-8 and leaves out others that
  // merely start with C.
  return name == "C" || name == "POSIX" || name.starts_with("C.");
}

CountryFormat country_from_formats(std::string_view date_format, std::string_view time_format) {
  std::vector<FormatItem> date_items;
  parse_format(date_format, date_items);
  std::vector<FormatItem> time_items;
  parse_format(time_format, time_items);

  CountryFormat format;
  format.order = order_of(date_items);
  format.date_separator = separator_after(date_items, date_field_letters, format.date_separator);
  format.time_separator = separator_after(time_items, hour_letters, format.time_separator);
  bool has_24_hour = false;
  bool has_12_hour = false;
  for (const FormatItem& item : time_items) {
    has_24_hour = has_24_hour || is_one_of(item, "Hk");
    has_12_hour = has_12_hour || is_one_of(item, "IlpP");
  }
  // A 12-hour field or an AM/PM marker outweighs a 24-hour field, and a format with neither counts
  // as 12-hour. %H:%M:%S gives true, %r gives false.
  format.clock_24h = has_24_hour && !has_12_hour;
  return format;
}

void fill_country_record(const CountryFormat& format, uint8_t record[country_record_size]) {
  std::memset(record, 0, country_record_size);
  const auto order = static_cast<uint16_t>(format.order);
  // The order word is stored low byte first: year_month_day, 2, becomes 02 00.
  record[0x00] = static_cast<uint8_t>(order & 0xFF);
  record[0x01] = static_cast<uint8_t>(order >> 8);
  record[0x0B] = static_cast<uint8_t>(format.date_separator);
  record[0x0D] = static_cast<uint8_t>(format.time_separator);
  record[0x11] = format.clock_24h ? 0x01 : 0x00;
}
