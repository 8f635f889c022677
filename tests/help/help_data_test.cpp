// The delivered help source: it compiles, every page a screen asks for
// begins a topic of its own, and it speaks in the program's own voice.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "help_compiler.h"

namespace {

// The pages that the screens pass to the viewer.
constexpr int requested_pages[] = {5, 8, 11, 13, 14, 15, 17, 18, 19, 20, 22, 25};

std::string delivered_source() {
  std::ifstream in(std::string(VELMAK_SOURCE_DIR) + "/data/help/velmak_help.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t page_offset(const std::vector<uint8_t>& image, int page) { return image[2 * page] | (image[2 * page + 1] << 8); }

std::string page_text(const std::vector<uint8_t>& image, int page) {
  std::string text;
  for (size_t i = page_offset(image, page); i < image.size() && image[i] != 0xFF; ++i) {
    text += static_cast<char>(image[i]);
  }
  return text;
}

bool ends_topic(const std::vector<uint8_t>& image, int page) {
  return page_text(image, page).find('~') != std::string::npos;
}

TEST(HelpData, EveryRequestedPageBeginsItsOwnTopic) {
  const std::string source = delivered_source();
  ASSERT_FALSE(source.empty());
  const helpc::HelpBuild build = helpc::compile_help(source);
  ASSERT_TRUE(build.errors.empty()) << helpc::format_help_error(build.errors.front(), "velmak_help.txt");
  const std::vector<uint8_t>& image = build.image;

  for (const int topic : requested_pages) {
    SCOPED_TRACE("topic at page " + std::to_string(topic));
    // PGUP from a later page comes back to this one, so the page before closes.
    EXPECT_TRUE(topic == 5 || ends_topic(image, topic - 1));
    for (int page = 0; page < 50; ++page) {
      EXPECT_TRUE(page == topic || page_offset(image, page) != page_offset(image, topic))
          << "page " << page << " shares the text";
    }
    int page = topic;
    while (page < 50 && !ends_topic(image, page)) {
      ++page;
      for (const int other : requested_pages) {
        EXPECT_NE(page, other) << "PGDN runs into another topic";
      }
    }
    EXPECT_LT(page, 50);
  }
}

// The help speaks as the DOS program does; the host's own ways (commands,
// variables, directories) are for the README and the manual pages.
TEST(HelpData, NoPageSpeaksOfTheHostSystem) {
  const helpc::HelpBuild build = helpc::compile_help(delivered_source());
  ASSERT_TRUE(build.errors.empty());
  for (int page = 0; page < 50; ++page) {
    const std::string text = page_text(build.image, page);
    for (const char* word : {"Linux", "linux", "VELMAK_", "/home", "kivo -u", "#kivo#"}) {
      EXPECT_EQ(text.find(word), std::string::npos) << "page " << page << " says " << word;
    }
  }
}

}  // namespace
