#include "velmak_scene.h"

#include <cstdlib>
#include <stdexcept>

namespace {

const std::filesystem::path layout_dir = VELMAK_LAYOUT_DIR;
const std::filesystem::path bin_dir = VELMAK_BIN_DIR;

}  // namespace

VelmakScene::VelmakScene(bool installed) {
  drive_ = scratch_.path() / "C";
  state_ = scratch_.path() / "state";
  std::filesystem::create_directories(drive_ / "VELMAK");
  std::filesystem::create_directories(drive_ / "JOBS");
  std::filesystem::create_directories(state_);
  std::filesystem::permissions(state_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  for (const char* file : {"VELMAK.EXE", "VELMAK.HLP", "KIVO.EXE", "COMMAND.COM"}) {
    std::filesystem::copy_file(layout_dir / file, drive_ / "VELMAK" / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  if (installed && run(shell_quote((bin_dir / "velmak-setdir").string()) + " " + shell_quote(program().string()) +
                       " 'C:\\VELMAK' >/dev/null") != 0) {
    throw std::runtime_error("velmak-setdir failed");
  }
  kivo_loaded_ = run(shell_quote((drive_ / "VELMAK" / "KIVO.EXE").string()) + " >/dev/null 2>&1") == 0;
}

VelmakScene::~VelmakScene() {
  if (kivo_loaded_) {
    run(shell_quote((drive_ / "VELMAK" / "KIVO.EXE").string()) + " -u >/dev/null 2>&1");
  }
}

TmuxSession::Environment VelmakScene::environment() const {
  return {{"VELMAK_DRIVE_C", drive_.string()},
          {"VELMAK_STATE_DIR", state_.string()},
          {"COMSPEC", "C:\\VELMAK\\COMMAND.COM"},
          {"VELMAK_COUNTRY", "MDY-:12"},
          {"LC_ALL", "C.UTF-8"}};
}

std::string VelmakScene::velmak_command(const std::string& arguments) const {
  return "cd " + shell_quote((drive_ / "JOBS").string()) + " && " + shell_quote(program().string()) +
         (arguments.empty() ? "" : " " + arguments);
}

int VelmakScene::run(const std::string& command) const {
  std::string line;
  for (const auto& [name, value] : environment()) {
    line += name + "=" + shell_quote(value) + " ";
  }
  return std::system((line + command).c_str());
}

std::vector<std::string> rows_below_clock(std::vector<std::string> rows) {
  if (!rows.empty()) {
    rows.erase(rows.begin());
  }
  return rows;
}
