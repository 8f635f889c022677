#include "help_compiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Source blocks by page; the key -1 holds text before the first marker.
using Blocks = std::map<int, std::string>;

// Pages 0 to 4 lead on, every later page is a topic of its own.
Blocks sound_blocks() {
  Blocks blocks;
  for (int page = 0; page < 50; ++page) {
    blocks[page] =
        page < 5 ? "::page " + std::to_string(page) + "\n text\n" : "::topic " + std::to_string(page) + "\n text~\n";
  }
  return blocks;
}

std::string source_of(const Blocks& blocks) {
  std::string source;
  for (const auto& [page, text] : blocks) {
    source += text;
  }
  return source;
}

// The number of the source line that reads exactly text; 0 for "".
int line_of(const std::string& source, const std::string& text) {
  if (text.empty()) {
    return 0;
  }
  int line = 1;
  size_t start = 0;
  while (start < source.size()) {
    const size_t end = source.find('\n', start);
    if (source.substr(start, end - start) == text) {
      return line;
    }
    ++line;
    start = end + 1;
  }
  return -1;
}

std::string lines(int count, const std::string& last) {
  std::string text;
  for (int i = 1; i < count; ++i) {
    text += " line\n";
  }
  return text + last + "\n";
}

std::string describe(const std::vector<helpc::HelpError>& errors) {
  std::string text;
  for (const helpc::HelpError& error : errors) {
    text += helpc::format_help_error(error, "source") + "\n";
  }
  return text;
}

struct BadSourceCase {
  const char* name;
  std::function<void(Blocks&)> change;
  int page;
  std::string line_text;  // the source line the error names; "" for none
  std::string message;    // part of the error's text
};

TEST(HelpCompiler, RefusesPagesThatDoNotFitOrDoNotChain) {
  const std::string wide(37, 'x');
  // Switch pairs take no cell, but they push the next page far out.
  const std::string heavy_line = " " + std::string(34000, '#') + "x~";
  const BadSourceCase cases[] = {
      {"line wider than the window", [&](Blocks& b) { b[8] = "::topic 8\n" + wide + "~\n"; }, 8, wide + "~",
       "line shows 37 characters; at most 36 fit"},
      {"more lines than the window", [](Blocks& b) { b[9] = "::topic 9 long\n" + lines(14, " end~"); }, 9,
       "::topic 9 long", "14 lines; at most 13 fit"},
      {"topic running into the next topic", [](Blocks& b) { b[5] = "::topic 5 open\n no end\n"; }, 5, "::topic 5 open",
       "no closing '~' before the topic at page 6"},
      {"last topic never closed", [](Blocks& b) { b[49] = "::topic 49 open\n no end\n"; }, 49, "::topic 49 open",
       "topic has no closing '~'"},
      {"'~' on a general page", [](Blocks& b) { b[2] = "::page 2\n stop here~\n"; }, 2, " stop here~",
       "'~' on pages 0 to 4"},
      {"general page marked as a topic", [](Blocks& b) { b[3] = "::topic 3 x\n text\n"; }, 3, "::topic 3 x",
       "cannot be one"},
      {"page after a closed topic", [](Blocks& b) { b[6] = "::page 6 orphan\n text~\n"; }, 6, "::page 6 orphan",
       "continues no topic"},
      {"first page after the general pages not a topic", [](Blocks& b) { b[5] = "::page 5 x\n text~\n"; }, 5,
       "::page 5 x", "must be a ::topic"},
      {"page not given", [](Blocks& b) { b.erase(30); }, 30, "", "not given"},
      {"page given twice", [](Blocks& b) { b[31] += "::topic 30 again\n twice~\n"; }, 30, "::topic 30 again",
       "given again; first given at line"},
      {"page beginning at byte 32768 or later", [&](Blocks& b) { b[5] = "::topic 5\n" + heavy_line + "\n"; }, 6,
       "::topic 6", "the index holds only offsets below 32768"},
      {"marker without a page number", [](Blocks& b) { b[7] = "::topic seven\n text~\n"; }, -1, "::topic seven",
       "cannot read the marker"},
      {"page number beyond 49", [](Blocks& b) { b[49] = "::topic 49-50\n text~\n"; }, -1, "::topic 49-50",
       "cannot read the marker"},
      {"tab in the text", [](Blocks& b) { b[10] = "::topic 10\n a\tb~\n"; }, 10, " a\tb~", "character 09h"},
      {"switch left open", [](Blocks& b) { b[11] = "::topic 11 x\n @open~\n"; }, 11, "::topic 11 x", "left open"},
      {"text before the first marker", [](Blocks& b) { b[-1] = "stray text\n"; }, -1, "stray text", "before the first"},
  };
  for (const BadSourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Blocks blocks = sound_blocks();
    c.change(blocks);
    const std::string source = source_of(blocks);
    const helpc::HelpBuild build = helpc::compile_help(source);
    EXPECT_TRUE(build.image.empty());
    const int line = line_of(source, c.line_text);
    ASSERT_GE(line, 0);
    bool found = false;
    for (const helpc::HelpError& error : build.errors) {
      found = found || (error.page == c.page && error.line == line && error.text.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected at line " << line << ":\n" << describe(build.errors);
  }
}

TEST(HelpCompiler, BuildsTheIndexAndThePagesByteForByte) {
  const std::string source =
      ":: a note\n"
      "::page 0-4 general\n"
      " A\n"
      "\n"
      "::topic 5-49\n"
      " @B@\n"
      ":: a note inside a page\n"
      " C~   \n"
      "\n";
  const helpc::HelpBuild build = helpc::compile_help(source);
  ASSERT_TRUE(build.errors.empty()) << describe(build.errors);

  std::vector<uint8_t> expected(100, 0);
  const uint16_t general = 100;
  const uint16_t topic = 100 + 5;  // CR LF, " A", FFh
  for (int page = 0; page < 50; ++page) {
    const uint16_t offset = page < 5 ? general : topic;
    expected[2 * page] = static_cast<uint8_t>(offset & 0xFF);
    expected[2 * page + 1] = static_cast<uint8_t>(offset >> 8);
  }
  // Empty lines at the end of a page and blanks at the end of a line are dropped.
  for (const char c : std::string("\r\n A\xFF\r\n @B@\r\n C~\xFF")) {
    expected.push_back(static_cast<uint8_t>(c));
  }
  EXPECT_EQ(build.image, expected);
}

struct SoundSourceCase {
  const char* name;
  std::function<void(Blocks&)> change;
};

TEST(HelpCompiler, AcceptsWhatFitsTheWindow) {
  const SoundSourceCase cases[] = {
      {"36 visible characters with switches and '~'",
       [](Blocks& b) { b[8] = "::topic 8\n@" + std::string(18, 'x') + "@#" + std::string(18, 'y') + "#~\n"; }},
      {"13 lines", [](Blocks& b) { b[9] = "::topic 9\n" + lines(13, " end~"); }},
      {"a topic over three pages",
       [](Blocks& b) {
         b[5] = "::topic 5\n one\n";
         b[6] = "::page 6\n two\n";
         b[7] = "::page 7\n three~\n";
       }},
      {"unused pages sharing one text",
       [](Blocks& b) {
         for (int page = 26; page < 50; ++page) {
           b.erase(page);
         }
         b[26] = "::topic 26-49 unused\n no help~\n";
       }},
      {"blanks beyond the width at the end of a line",
       [](Blocks& b) { b[22] = "::topic 22\n ! | move" + std::string(40, ' ') + "\n~\n"; }},
  };
  for (const SoundSourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Blocks blocks = sound_blocks();
    c.change(blocks);
    const helpc::HelpBuild build = helpc::compile_help(source_of(blocks));
    EXPECT_TRUE(build.errors.empty()) << describe(build.errors);
    EXPECT_GT(build.image.size(), 100u);
  }
}

TEST(HelpCompiler, ReadsSourcesWithCrLfLineEnds) {
  const std::string source = source_of(sound_blocks());
  std::string crlf;
  for (const char c : source) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  const helpc::HelpBuild lf_build = helpc::compile_help(source);
  const helpc::HelpBuild crlf_build = helpc::compile_help(crlf);
  ASSERT_TRUE(crlf_build.errors.empty()) << describe(crlf_build.errors);
  EXPECT_EQ(crlf_build.image, lf_build.image);
}

struct ErrorTextCase {
  helpc::HelpError error;
  std::string text;
};

TEST(HelpCompiler, NamesFileLineAndPageInItsMessages) {
  const ErrorTextCase cases[] = {
      {{12, 8, "too wide"}, "help.txt:12: page 8: too wide"},
      {{0, 30, "not given"}, "help.txt: page 30: not given"},
      {{5, -1, "bad marker"}, "help.txt:5: bad marker"},
  };
  for (const ErrorTextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(helpc::format_help_error(c.error, "help.txt"), c.text);
  }
}

}  // namespace
