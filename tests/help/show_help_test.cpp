#include "help/show_help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/types.h"
#include "help_fixture.h"
#include "platform/dos/dos.h"
#include "screen/attributes.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "support/fake_host.h"

namespace {

constexpr int drive_c = 2;
constexpr char more_line[] = "MORE...   PGUP-Prev. pg PGDN-Next pg";
constexpr char last_page_line[] = "          PGUP-Prev. pg PGDN-Next pg";

void enter_directory(const char* path) {
  select_drive(static_cast<int16_t>(path[0] - 'A'));
  change_directory(path);
}

std::string cells_text(const VideoScreen& screen, int row, int column, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += static_cast<char>(screen.cells[row][column + i].character);
  }
  return text;
}

std::string page_bytes(const std::string& text) { return text + "\xFF"; }

std::array<std::string, fixture_page_count> plain_pages() {
  std::array<std::string, fixture_page_count> pages;
  pages.fill(page_bytes("\r\nPLAIN~"));
  return pages;
}

class HelpViewerTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    set_host(&recorder);
    trim_messages();
    drive.emplace('C');
    std::filesystem::create_directories(drive->root() / "VELMAK");
    std::filesystem::create_directories(drive->root() / "WORK");
    std::strcpy(program.scheduler_dir, "C:\\VELMAK");
    std::strcpy(screen.current_path, "C:\\WORK");
    enter_directory(screen.current_path);
    help = HelpState{};
    screen.current_window = window::main_menu;
  }

  void TearDown() override {
    drive.reset();
    HostTest::TearDown();
  }

  // Writes VELMAK.HLP into the scheduler directory and reads its index as
  // start-up does there.
  void install_help_file(const std::string& bytes) {
    drive->write_file("VELMAK/VELMAK.HLP", bytes);
    read_index_at_start_up();
  }

  // Pages given by their text (FFh is added); every other page shows PLAIN.
  void install_pages(const std::map<int, std::string>& texts) {
    std::array<std::string, fixture_page_count> pages = plain_pages();
    for (const auto& [page, text] : texts) {
      pages[page] = page_bytes(text);
    }
    install_help_file(help_file_bytes(pages));
  }

  void read_index_at_start_up() {
    enter_directory(program.scheduler_dir);
    read_help_index();
    enter_directory(screen.current_path);
  }

  // 'D' PGDN, 'U' PGUP, 'F' F2, any other character as typed; ESC follows.
  void push_keys(const std::string& script) {
    for (const char c : script) {
      if (c == 'D') {
        fake.push_extended(key::page_down);
      } else if (c == 'U') {
        fake.push_extended(key::page_up);
      } else if (c == 'F') {
        fake.push_extended(key::f2);
      } else {
        fake.push_key(static_cast<uint8_t>(c));
      }
    }
    fake.push_key(key::escape);
  }

  // Runs one request and gives the screens seen at each key, ESC included.
  std::vector<VideoScreen> run_help(int page, const std::string& keys) {
    recorder.screens.clear();
    push_keys(keys);
    EXPECT_EQ(show_help(page), 1);
    EXPECT_EQ(fake.keys_left(), 0u);
    return recorder.screens;
  }

  std::vector<int> pages_seen(int page, const std::string& keys) {
    std::vector<int> pages;
    for (const VideoScreen& screen : run_help(page, keys)) {
      const std::string label = shown_label(screen);
      pages.push_back(label.rfind("PAGE ", 0) == 0 ? std::stoi(label.substr(5)) : -1);
    }
    return pages;
  }

  ScreenRecorder recorder{fake};
  std::optional<TempDrive> drive;
};

struct SequenceCase {
  const char* name;
  int16_t intro_pending;
  int16_t from_menu;
  int page;
  std::string keys;
  std::vector<int> pages_seen;  // the page on screen at each key, ESC last
};

TEST_F(HelpViewerTest, PagesThroughTheSequenceOfEachKindOfRequest) {
  // Topics: 5 to 7, 15 to 16, 20 to 21; every other page from 5 on stands alone.
  install_help_file(labelled_help_file({5, 6, 15, 20}));
  const SequenceCase cases[] = {
      {"first of the run, from the menu", 1, 1, 15, "DDDDDDD", {0, 1, 2, 3, 4, 15, 16, 16}},
      {"first of the run, from the menu, back with PGUP",
       1,
       1,
       15,
       "DDDDDDUUUUUUU",
       {0, 1, 2, 3, 4, 15, 16, 15, 4, 3, 2, 1, 0, 0}},
      {"first of the run, from elsewhere", 1, 0, 20, "DDDDDUUUUU", {0, 1, 2, 20, 21, 21, 20, 2, 1, 0, 0}},
      {"later, from the menu", 0, 1, 17, "DDDUUU", {3, 4, 17, 17, 4, 3, 3}},
      {"later, from elsewhere", 0, 0, 5, "DDDUUUU", {5, 6, 7, 7, 6, 5, 5, 5}},
      {"ordinary keys and other extended keys do nothing", 0, 0, 15, "xFD", {15, 15, 15, 16}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    help.help_intro_pending = c.intro_pending;
    help.help_from_menu = c.from_menu;
    EXPECT_EQ(pages_seen(c.page, c.keys), c.pages_seen);
    EXPECT_EQ(help.help_intro_pending, 0);
    EXPECT_EQ(help.help_from_menu, 0);
  }
  EXPECT_EQ(fake.bell_count, 0);
}

TEST_F(HelpViewerTest, ShowsTheIntroductionOnlyWithTheFirstRequestOfARun) {
  install_help_file(labelled_help_file({}));
  help.help_intro_pending = 1;
  EXPECT_EQ(pages_seen(20, ""), std::vector<int>{0});
  help.help_from_menu = 1;
  EXPECT_EQ(pages_seen(15, ""), std::vector<int>{3});
  EXPECT_EQ(pages_seen(20, ""), std::vector<int>{20});
}

TEST_F(HelpViewerTest, PgdnStopsAtTheLastPageWhenNoPageEndsItsTopic) {
  install_help_file(labelled_help_file({}, false));
  EXPECT_EQ(pages_seen(46, "DDDDD"), (std::vector<int>{46, 47, 48, 49, 49, 49}));
}

TEST_F(HelpViewerTest, DrawsTheWindowAndThePagingLine) {
  install_pages({{15, "\r\nA LONGER LINE ON PAGE 15"}, {16, "\r\nSHORT~"}});
  const std::vector<VideoScreen> screens = run_help(15, "D");
  ASSERT_EQ(screens.size(), 2u);

  const VideoScreen& first = screens[0];
  EXPECT_EQ(cells_text(first, 3, 48, 6), " HELP ");
  EXPECT_EQ(cells_text(first, 19, 41, 23), "  <ESC to Exit HELP>   ");
  EXPECT_EQ(first.cells[19][41].attribute, attr::yellow);
  EXPECT_EQ(cells_text(first, 5, 36, 24), "A LONGER LINE ON PAGE 15");
  EXPECT_EQ(cells_text(first, 18, 36, 36), more_line);
  for (int column = 36; column <= 71; ++column) {
    EXPECT_EQ(first.cells[18][column].attribute, attr::reverse) << "column " << column;
  }

  // The next page is drawn on a blanked inside.
  const VideoScreen& second = screens[1];
  EXPECT_EQ(cells_text(second, 5, 36, 24), "SHORT                   ");
  EXPECT_EQ(cells_text(second, 18, 36, 36), last_page_line);
}

struct CellCase {
  int row;
  int column;
  uint8_t character;
  uint8_t attribute;
};

TEST_F(HelpViewerTest, InterpretsTheBytesOfAPage) {
  install_pages({{30, "\r\nA@B@C#D#E@F#G\r\n|!~H\xB0\r\nxy\rQz"}, {31, "TOP\r\nNEXT~"}});

  const std::vector<VideoScreen> screens = run_help(30, "");
  ASSERT_EQ(screens.size(), 1u);
  const CellCase cells[] = {
      {5, 36, 'A', attr::green},
      {5, 37, 'B', attr::reverse},
      {5, 38, 'C', attr::green},
      {5, 39, 'D', attr::yellow},
      {5, 40, 'E', attr::green},
      {5, 41, 'F', attr::reverse},
      // '#' while reverse video is on switches back to normal.
      {5, 42, 'G', attr::green},
      {5, 43, ' ', attr::cyan},
      {6, 36, 0x1A, attr::green},
      {6, 37, 0x1B, attr::green},
      // '~' takes no cell.
      {6, 38, 'H', attr::green},
      {6, 39, 0xB0, attr::green},
      {7, 36, 'x', attr::green},
      {7, 37, 'y', attr::green},
      // The byte after a CR is skipped unread, whatever it is.
      {8, 36, 'z', attr::green},
  };
  for (const CellCase& cell : cells) {
    SCOPED_TRACE("row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column));
    EXPECT_EQ(screens[0].cells[cell.row][cell.column].character, cell.character);
    EXPECT_EQ(screens[0].cells[cell.row][cell.column].attribute, cell.attribute);
  }
  EXPECT_EQ(cells_text(screens[0], 18, 36, 36), last_page_line);

  // A page starts on the frame's top line: its first line break moves into the window.
  const std::vector<VideoScreen> top = run_help(31, "");
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(cells_text(top[0], 4, 36, 3), "TOP");
  EXPECT_EQ(cells_text(top[0], 5, 36, 4), "NEXT");
}

TEST_F(HelpViewerTest, KeepsTheColourAcrossPagesOfOneRequestOnly) {
  install_pages({{40, "\r\n@OPEN"}, {41, "\r\nSTILL~"}});

  const std::vector<VideoScreen> paged = run_help(40, "D");
  ASSERT_EQ(paged.size(), 2u);
  EXPECT_EQ(paged[1].cells[5][36].character, 'S');
  EXPECT_EQ(paged[1].cells[5][36].attribute, attr::reverse);

  const std::vector<VideoScreen> fresh = run_help(41, "");
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].cells[5][36].attribute, attr::green);
}

TEST_F(HelpViewerTest, RestoresTheCallersWindowDriveAndDirectory) {
  install_help_file(labelled_help_file({}));
  screen.current_window = window::main_menu;
  run_help(20, "");

  EXPECT_EQ(screen.current_window, window::main_menu);
  EXPECT_EQ(get_current_drive(), drive_c);
  char directory[64] = {};
  get_current_directory(directory, drive_c);
  EXPECT_STREQ(directory, "WORK");
  // The help window is gone and the menu's frame is drawn again.
  EXPECT_EQ(screen_text(5, 36, 7), "       ");
  EXPECT_EQ(screen_text(19, 41, 23), std::string(23, ' '));
  EXPECT_EQ(static_cast<uint8_t>(screen_text(3, 0, 1)[0]), 201);
  EXPECT_FALSE(video_screen().cursor_visible());
}

struct FileErrorCase {
  const char* name;
  bool present_at_start_up;
  bool present_at_request;
  std::vector<std::string> lines;  // from row 5, column 36
};

TEST_F(HelpViewerTest, ReportsAMissingOrUnopenableFileUntilEsc) {
  const FileErrorCase cases[] = {
      {"missing at start-up, added since",
       false,
       true,
       {" Can't find VELMAK.HLP", " on installed subdirectory.", " To re-install VELMAK, type", " VELMAK -i"}},
      {"missing at start-up and at the request", false, false, {" Can't find VELMAK.HLP"}},
      {"present at start-up, gone at the request", true, false, {" ERROR opening VELMAK.HLP", "", " HIT <ESC>"}},
  };
  const std::string file = labelled_help_file({});
  for (const FileErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(drive->root() / "VELMAK" / "VELMAK.HLP");
    if (c.present_at_start_up) {
      install_help_file(file);
    } else {
      read_index_at_start_up();
    }
    EXPECT_EQ(help.help_missing, c.present_at_start_up ? 0 : 1);
    if (c.present_at_request) {
      drive->write_file("VELMAK/VELMAK.HLP", file);
    } else {
      std::filesystem::remove(drive->root() / "VELMAK" / "VELMAK.HLP");
    }
    help.help_intro_pending = 1;

    const std::vector<VideoScreen> screens = run_help(15, "xD");
    ASSERT_EQ(screens.size(), 3u);
    for (const VideoScreen& screen : screens) {
      for (size_t i = 0; i < c.lines.size(); ++i) {
        const int row = 5 + static_cast<int>(i);
        EXPECT_EQ(cells_text(screen, row, 36, static_cast<int>(c.lines[i].size())), c.lines[i]) << "row " << row;
      }
      EXPECT_EQ(screen.cells[5][37].attribute, attr::red);
      EXPECT_NE(cells_text(screen, 18, 36, 36), last_page_line);
    }
    EXPECT_EQ(screen.current_window, window::main_menu);
  }
}

struct DamagedCase {
  const char* name;
  std::string file;
  int page;
  std::string label;  // what the page shows on its first line
};

std::string with_index_word(std::string file, int page, uint16_t offset) {
  file[2 * page] = static_cast<char>(offset & 0xFF);
  file[2 * page + 1] = static_cast<char>(offset >> 8);
  return file;
}

std::string with_last_page(const std::string& text) {
  std::array<std::string, fixture_page_count> pages = plain_pages();
  pages[49] = text;
  return help_file_bytes(pages);
}

// Cells of the screen that a page may not touch hold what they held before
// the request (the clock row aside) or the HELP window's own frame and lines.
void expect_drawn_inside_the_window(const VideoScreen& seen, const VideoScreen& before) {
  std::string changed;
  for (int row = 1; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      if (row >= 3 && row <= 19 && column >= 35 && column <= 72) {
        continue;
      }
      const Cell& cell = seen.cells[row][column];
      const Cell& expected = before.cells[row][column];
      if (cell.character != expected.character || cell.attribute != expected.attribute) {
        changed += " (" + std::to_string(row) + ", " + std::to_string(column) + ")";
      }
    }
  }
  for (int row = 5; row <= 18; ++row) {
    for (const int column : {35, 72}) {
      if (seen.cells[row][column].character != 186 || seen.cells[row][column].attribute != attr::cyan) {
        changed += " (" + std::to_string(row) + ", " + std::to_string(column) + ")";
      }
    }
  }
  EXPECT_EQ(changed, "") << "cells drawn outside the window";
  EXPECT_EQ(cells_text(seen, 3, 48, 6), " HELP ");
  EXPECT_EQ(cells_text(seen, 19, 35, 30), "\xC8\xCD\xCD\xCD\xCD\xCD  <ESC to Exit HELP>   \xCD");
  const std::string paging = cells_text(seen, 18, 36, 36);
  EXPECT_TRUE(paging == more_line || paging == last_page_line) << paging;
}

TEST_F(HelpViewerTest, ShowsADamagedFileWithinTheWindow) {
  const std::string sound = labelled_help_file({});
  std::array<std::string, fixture_page_count> long_pages = plain_pages();
  long_pages[30] = page_bytes([] {
    std::string text;
    for (int line = 0; line < 30; ++line) {
      text += "\r\n" + std::string(80, 'W');
    }
    return text;
  }());
  const DamagedCase cases[] = {
      {"index word past the end of the file", with_index_word(sound, 30, 0x7000), 30, "       "},
      {"index word pointing into the index", with_index_word(sound, 30, 10), 30, "       "},
      {"index word of 32768 or more", with_index_word(sound, 30, 0x9000), 30, "       "},
      {"page without FFh at the end of the file", with_last_page("\r\nLAST"), 49, "LAST   "},
      {"CR as the last byte of the file", with_last_page("\r\nEND\r"), 49, "END    "},
      {"page longer and wider than the window", help_file_bytes(long_pages), 30, "WWWWWWW"},
      {"file shorter than its index", std::string(40, 'A'), 30, "       "},
  };
  // The main menu is on screen, as when F1 is pressed there.
  draw_window(window::main_menu);
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    install_help_file(c.file);
    const VideoScreen before = video_screen();
    const std::vector<VideoScreen> screens = run_help(c.page, "D");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(shown_label(screens[0]), c.label);
    for (const VideoScreen& screen : screens) {
      expect_drawn_inside_the_window(screen, before);
    }
  }
}

struct IndexCase {
  const char* name;
  bool present;
  std::string file;
  int16_t missing;
  std::string index;  // the 100 bytes expected in help.help_index
};

TEST_F(HelpViewerTest, ReadsTheIndexAtStartUp) {
  std::string full(120, '\0');
  for (size_t i = 0; i < full.size(); ++i) {
    full[i] = static_cast<char>(i + 1);
  }
  const IndexCase cases[] = {
      {"present", true, full, 0, full.substr(0, 100)},
      {"shorter than its index", true, "SHORT", 0, "SHORT" + std::string(95, '\0')},
      // The index is not read: what it held stays.
      {"missing", false, "", 1, std::string(100, '\xEE')},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(drive->root() / "VELMAK" / "VELMAK.HLP");
    std::memset(help.help_index, 0xEE, help_index_size);
    help.help_missing = c.missing == 0 ? 1 : 0;
    if (c.present) {
      drive->write_file("VELMAK/VELMAK.HLP", c.file);
    }
    read_index_at_start_up();
    EXPECT_EQ(help.help_missing, c.missing);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(help.help_index), help_index_size), c.index);
  }
}

}  // namespace
