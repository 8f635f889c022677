#include "platform/host/time_zone.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace {

constexpr const char* system_zone_link = "/etc/localtime";

fs::path zone_directory() {
  const char* directory = std::getenv("TZDIR");
  return directory != nullptr && *directory != '\0' ? fs::path{directory} : fs::path{"/usr/share/zoneinfo"};
}

std::optional<std::string> file_text(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    return std::nullopt;
  }
  std::ifstream in{path, std::ios::binary};
  return std::string{std::istreambuf_iterator<char>{in}, {}};
}

// The tzdata file a zone name stands for; a name with ".." in it names none.
std::optional<std::string> zone_file(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) {
    return std::nullopt;
  }
  return file_text(name.front() == '/' ? fs::path{name} : zone_directory() / name);
}

}  // namespace

std::string zone_name() {
  const char* variable = std::getenv(zone_variable);
  if (variable != nullptr) {
    return variable[0] == ':' ? variable + 1 : variable;
  }
  std::error_code error;
  const fs::path target = fs::read_symlink(system_zone_link, error);
  if (!error) {
    const std::string text = target.lexically_normal().string();
    const size_t at = text.find("zoneinfo/");
    return at == std::string::npos ? text : text.substr(at + 9);
  }
  return fs::exists(system_zone_link, error) ? system_zone_link : "UTC";
}

bool same_zone(const std::string& first, const std::string& second) {
  if (first == second) {
    return true;
  }
  const std::optional<std::string> first_file = zone_file(first);
  return first_file && first_file == zone_file(second);
}

bool is_zone_value(const std::string& value) {
  const std::string name = !value.empty() && value.front() == ':' ? value.substr(1) : value;
  // std and an offset, or <+03>-3 and the like: what the C library reads without tzdata.
  static const std::regex posix{R"(([A-Za-z]{3,}|<[A-Za-z0-9+-]{3,}>)[+-]?[0-9]{1,2}(:[0-9]{2}){0,2}.*)"};
  return zone_file(name).has_value() || std::regex_match(name, posix);
}

void use_zone(const std::string& value) {
  setenv(zone_variable, value.c_str(), 1);
  tzset();
}
