#include "common/types.h"

CurrentTime current_time;
CountrySettings country_settings;
ProgramState program;
HelpState help;
