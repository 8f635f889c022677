#include "editor/field_table.h"

#include <gtest/gtest.h>

#include <string>

#include "common/types.h"

namespace {

struct KeyCase {
  int key;
  KeyClass key_class;
  char date_separator;
  char time_separator;
  int16_t accepted;
};

TEST(AcceptsKeyTest, EachClassTakesItsKeys) {
  const KeyCase cases[] = {
      {' ', KeyClass::any_character, '-', ':', 1}, {'~', KeyClass::any_character, '-', ':', 1},
      {200, KeyClass::any_character, '-', ':', 1}, {255, KeyClass::any_character, '-', ':', 1},
      {31, KeyClass::any_character, '-', ':', 0},  {8, KeyClass::any_character, '-', ':', 0},
      {'7', KeyClass::date, '-', ':', 1},          {'/', KeyClass::date, '-', ':', 1},
      {'-', KeyClass::date, '.', ':', 1},          {'.', KeyClass::date, '.', ':', 1},
      {'.', KeyClass::date, '-', ':', 0},          {' ', KeyClass::date, '-', ':', 1},
      {':', KeyClass::date, '-', ':', 0},          {'C', KeyClass::date, '-', ':', 0},
      {'C', KeyClass::time, '-', ':', 1},          {'A', KeyClass::time, '-', ':', 1},
      {'P', KeyClass::time, '-', ':', 1},          {':', KeyClass::time, '-', '.', 1},
      {'.', KeyClass::time, '-', '.', 1},          {'.', KeyClass::time, '-', ':', 0},
      {'B', KeyClass::time, '-', ':', 0},          {'a', KeyClass::time, '-', ':', 0},
      {'D', KeyClass::how_often, '-', ':', 1},     {'W', KeyClass::how_often, '-', ':', 1},
      {'0', KeyClass::how_often, '-', ':', 1},     {' ', KeyClass::how_often, '-', ':', 1},
      {'C', KeyClass::how_often, '-', ':', 0},     {'-', KeyClass::how_often, '-', ':', 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " class " + std::to_string(static_cast<int>(c.key_class)) +
                 " separators " + c.date_separator + c.time_separator);
    country_settings.date_separator = c.date_separator;
    country_settings.time_separator = c.time_separator;
    EXPECT_EQ(accepts_key(c.key, c.key_class), c.accepted);
  }
  country_settings = CountrySettings{};
}

}  // namespace
