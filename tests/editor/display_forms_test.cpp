#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/types.h"
#include "editor/draw_field.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "editor/field_table.h"
#include "editor_fixture.h"
#include "schedule/schedule_record.h"
#include "schedule/schedule_table.h"
#include "screen/attributes.h"

namespace {

// The display form of a stored text.
template <size_t N>
std::string shown_form(void (*form)(char (&)[N]), const char* stored) {
  char text[N] = {};
  std::strncpy(text, stored, N - 1);
  form(text);
  return text;
}

struct TimeCase {
  const char* stored;
  uint8_t clock_24h;
  char separator;
  const char* shown;
};

TEST(TimeForDisplayTest, StoredTimesShowOnTheCountrysClock) {
  const TimeCase cases[] = {
      {" 9:30P", 1, ':', "21:30 "}, {"12:15A", 1, ':', "00:15 "}, {"12:15P", 1, ':', "12:15 "},
      {" 0:15A", 1, ':', " 0:15 "}, {" 0:15P", 1, ':', "00:15 "}, {"11:59P", 1, '.', "23.59 "},
      {" 9:05A", 1, ':', " 9:05 "}, {" 9:30P", 0, ':', " 9:30P"}, {" 9:30P", 0, '.', " 9.30P"},
      {"12:15A", 0, ':', "12:15A"}, {"C", 1, '.', "C"},           {"", 1, '.', ""},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.stored + "' 24-hour " + std::to_string(c.clock_24h) + " separator " +
                 c.separator);
    country_settings = CountrySettings{};
    country_settings.clock_24h = c.clock_24h;
    country_settings.time_separator = c.separator;
    EXPECT_EQ(shown_form(time_for_display, c.stored), c.shown);
  }
  country_settings = CountrySettings{};
}

struct DateCase {
  const char* stored;
  int16_t date_order;
  char separator;
  const char* shown;
};

TEST(DateForDisplayTest, StoredDatesShowInTheCountrysOrder) {
  const DateCase cases[] = {
      {"12-25-89", 1, '.', "25.12.89"}, {"12/25/89", 1, '.', "25.12.89"}, {"01-02-27", 2, '-', "02-01-27"},
      {"12-25-89", 0, '/', "12/25/89"}, {"12.25.89", 0, '-', "12-25-89"}, {"", 1, '.', ""},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.stored + "' order " + std::to_string(c.date_order) + " separator " + c.separator);
    country_settings = CountrySettings{};
    country_settings.date_order = c.date_order;
    country_settings.date_separator = c.separator;
    EXPECT_EQ(shown_form(date_for_display, c.stored), c.shown);
  }
  country_settings = CountrySettings{};
}

using DrawFieldTest = EditorTest;

TEST_F(DrawFieldTest, FieldsAreDrawnInTheirDisplayForms) {
  country_settings.clock_24h = 1;
  country_settings.date_order = 1;
  country_settings.date_separator = '.';
  put_line(2, "C:\\A\\" + std::string(40, 'B'), " 9:30P", "12-25-89", "07");
  for (int f = 0; f < field::count; ++f) {
    draw_field(f, 2, attr::yellow, field_pos(f, 2), 0);
  }
  EXPECT_EQ(screen_text(10, 6, 31), "C:\\A\\" + std::string(25, 'B') + " ");
  EXPECT_EQ(screen_text(10, 39, 7), "21:30  ");
  EXPECT_EQ(screen_text(10, 50, 8), "25.12.89");
  EXPECT_EQ(screen_text(10, 69, 2), "07");
  EXPECT_TRUE(screen_attributes_are(10, 39, 7, attr::yellow));
  EXPECT_TRUE(screen_attributes_are(10, 50, 8, attr::yellow));
  // The stored texts are unchanged.
  EXPECT_EQ(std::string(schedule_table.lines[2].start_time), " 9:30P");
  EXPECT_EQ(std::string(schedule_table.lines[2].start_date), "12-25-89");
}

TEST_F(DrawFieldTest, ADamagedFieldWithoutItsEndIsShownInsideItsField) {
  ScheduleRecord& line = schedule_table.lines[0];
  std::memset(line.start_time, '7', sizeof line.start_time);
  std::memset(line.how_often, '3', sizeof line.how_often);
  draw_field(field::start_time, 0, attr::yellow, field_pos(field::start_time, 0), 0);
  draw_field(field::how_often, 0, attr::yellow, field_pos(field::how_often, 0), 0);
  EXPECT_EQ(screen_text(8, 39, 7), "77:777 ");
  EXPECT_EQ(screen_text(8, 69, 3), "33 ");
}

TEST_F(DrawFieldTest, TextCellsShowEveryCharacterAsItsGlyphUpToTheCount) {
  fill_marks();
  put_text_cells(
      "A\nB\x01\x07"
      "CDE",
      screen_pos(3, 10), 6, attr::reverse, 0);
  EXPECT_EQ(screen_text(3, 10, 7),
            "A\nB\x01\x07"
            "C#");
  EXPECT_TRUE(screen_attributes_are(3, 10, 6, attr::reverse));
  EXPECT_EQ(screen_text(4, 10, 1), "#");

  put_text_cells("XY", screen_pos(5, 0), 4, attr::yellow, 1);
  EXPECT_EQ(screen_text(5, 0, 5), "XY  #");
  EXPECT_TRUE(screen_attributes_are(5, 0, 4, attr::yellow));
}

struct LoadCase {
  int16_t field_number;
  const char* loaded;
};

TEST_F(DrawFieldTest, TheBufferIsLoadedWithWhatTheFieldShows) {
  country_settings.clock_24h = 1;
  country_settings.date_order = 1;
  country_settings.date_separator = '.';
  const LoadCase cases[] = {
      {field::command, "C:\\UTIL\\BACKUP /S"},
      {field::start_time, "00:15 "},
      {field::start_date, "02.01.27"},
      {field::how_often, "W"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.field_number);
    put_line(4, "C:\\UTIL\\BACKUP /S", "12:15A", "01-02-27", "W");
    std::memset(line_editor.edit_buffer, 'Z', edit_buffer_size);
    editor.current_line = 4;
    editor.current_field = c.field_number;
    load_edit_buffer();
    EXPECT_EQ(std::string(line_editor.edit_buffer), c.loaded);
    EXPECT_EQ(line_editor.edit_buffer[edit_buffer_size - 1], '\0');
  }
}

}  // namespace
