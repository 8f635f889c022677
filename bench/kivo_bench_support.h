// What the KIVO benchmarks share: a real kivo -f on a drive of their own, and
// requests handed over as the scheduler program hands them over.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "../tests/kivo/request_image.h"

int64_t now_us();
bool resident_found();
bool hand_over(const RequestParts& parts);
// kivo -f with C: on drive and the scheduler clock offset; -1 when it could not start.
pid_t start_kivo(const std::string& kivo, const std::filesystem::path& drive, int64_t offset_seconds);
void stop_kivo(pid_t pid);
bool wait_for(const std::function<bool()>& condition, int timeout_ms);
