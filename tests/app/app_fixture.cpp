#include "app/app_fixture.h"

#include <cstring>

#include "app/program_entry.h"
#include "platform/dos/drive_map.h"
#include "platform/host/install_record.h"

void AppTest::SetUp() {
  HostTest::SetUp();
  drive_map_set(2, drive.root().string());
  drive_map_set_current_drive(2);
  InstallArea blank{};
  set_installed_area(blank);
}

void AppTest::install(const std::string& directory) {
  InstallArea area{};
  std::strncpy(area.directory, directory.c_str(), sizeof area.directory - 1);
  area.mark[0] = 1;
  set_installed_area(area);
}

int AppTest::run_velmak(const std::vector<std::string>& arguments) {
  std::vector<std::string> texts{"velmak"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);
  try {
    return velmak_main(static_cast<int>(texts.size()), argv.data());
  } catch (const ProgramEnded& ended) {
    return ended.status;
  } catch (const KeysExhausted&) {
    return -1;
  }
}
