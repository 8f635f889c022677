/*
 * Keeps a pointer to the current host; set_host must install one before host() is called, or the
 * program aborts.
 */
#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>

namespace {
Host* active_host = nullptr;
}

Host& host() {
  if (active_host == nullptr) {
    std::fputs("velmak: no host installed\n", stderr);
    std::abort();
  }
  return *active_host;
}

void set_host(Host* new_host) { active_host = new_host; }
