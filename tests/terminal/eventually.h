// Waiting for what a program on a real terminal does in its own time.
#pragma once

#include <chrono>
#include <thread>

// True as soon as condition holds, polled for about five seconds; false after.
template <typename Condition>
bool eventually(Condition condition) {
  for (int tries = 0; tries < 100; ++tries) {
    if (condition()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
