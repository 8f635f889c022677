#pragma once

// Makes VELMAK.LOG anew in the current directory when it is missing or its header is wrong.
void check_run_log();
