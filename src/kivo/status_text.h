// "kivo --status" as lines for a person and as one JSON object for a script.
#pragma once

#include <cstdint>
#include <string>

#include "kivo/status_report.h"

// Both end with a line feed; now_ms is the scheduler clock.
std::string status_text(const KivoStatus& status, int64_t now_ms);
std::string status_json(const KivoStatus& status, int64_t now_ms);
