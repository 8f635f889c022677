#pragma once

// The LOOK AT VELMAK.LOG action.
int view_run_log();
