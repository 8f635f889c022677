// The user's own places on the host, as the XDG base directories name them.
#pragma once

#include <string>

// HOME, else the password database's home; "" when neither gives one.
std::string home_directory();
// The variable's value, else the directory below HOME; "" without either.
std::string xdg_directory(const char* variable, const char* below_home);
// $XDG_DATA_HOME/velmak, else ~/.local/share/velmak: the user's velmak home.
std::string velmak_data_home();
// The scheduler directory in the velmak home, as the host names it.
std::string user_scheduler_dir(const std::string& home);
