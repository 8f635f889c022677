// The aliases the README and velmak(1) show are the ones the program gives.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/host_names.h"
#include "platform/host/cp437.h"

namespace {

std::string file_text(const std::string& path) {
  std::ifstream in{path};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream{text};
  for (std::string part; std::getline(stream, part, separator);) {
    if (!part.empty()) {
      parts.push_back(part);
    }
  }
  return parts;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Each host name of the path against the DOS name shown for it (in UTF-8).
void expect_same_names(const std::string& host_path, const std::string& dos_path) {
  const std::vector<std::string> host_names = split(host_path, '/');
  const std::vector<std::string> dos_names = split(dos_path.substr(3), '\\');
  ASSERT_EQ(host_names.size(), dos_names.size()) << host_path;
  for (size_t i = 0; i < host_names.size(); ++i) {
    EXPECT_EQ(utf8_from_cp437(dos_entry_name(host_names[i]).name), dos_names[i]) << host_path;
  }
}

TEST(DocumentedAliases, TheReadmeTableShowsTheAliasesGiven) {
  const std::string readme = file_text(VELMAK_SOURCE_DIR "/README.md");
  const std::regex row{R"(\| `(/[^`]+)` \| `(C:\\[^`]+)` \|)"};
  int rows = 0;
  for (std::sregex_iterator it{readme.begin(), readme.end(), row}, end; it != end; ++it, ++rows) {
    expect_same_names((*it)[1], (*it)[2]);
  }
  EXPECT_GE(rows, 4);
}

TEST(DocumentedAliases, TheManualPageShowsTheAliasesGiven) {
  const std::string page = file_text(VELMAK_SOURCE_DIR "/man/velmak.1");
  const std::regex row{R"(\n(/home/\S+(?: \S+)*?) +(C:\\e\S+))"};
  int rows = 0;
  for (std::sregex_iterator it{page.begin(), page.end(), row}, end; it != end; ++it, ++rows) {
    const std::string host = replaced((*it)[1], "\\-", "-");
    const std::string dos = replaced(replaced((*it)[2], "\\e", "\\"), "\\(ti", "~");
    expect_same_names(host, dos);
  }
  EXPECT_GE(rows, 4);
}

}  // namespace
