#include "common/types.h"

CurrentTime current_time;
CountrySettings country_settings;

int16_t start_option = 0;
int16_t install_option = 0;
int16_t continuation_mode = 0;
ScreenPos report_pos = 0;

char scheduler_dir[scheduler_dir_size] = {};

int16_t help_intro_pending = 0;
int16_t help_missing = 0;
int16_t help_from_menu = 0;
uint8_t help_index[help_index_size] = {};
