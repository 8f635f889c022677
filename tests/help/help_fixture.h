// Small help files built byte by byte, and a host that keeps the screen as it
// stood whenever the viewer read a key.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/video.h"
#include "platform/host/host.h"
#include "support/fake_host.h"

constexpr int fixture_page_count = 50;

// The 50-word index followed by the pages, page p at the offset of pages[p].
std::string help_file_bytes(const std::array<std::string, fixture_page_count>& pages);

// Page p reads "PAGE pp" on its first line; every page from 5 on ends its topic
// with '~' unless it is in continuing.
std::string labelled_help_file(const std::set<int>& continuing, bool any_topic_end = true);

// The label of the page on screen ("PAGE pp"), or the text found there.
std::string shown_label(const VideoScreen& screen);

// Passes everything to a FakeHost; each key handed over is preceded by a
// copy of the screen as the user saw it.
class ScreenRecorder : public Host {
 public:
  explicit ScreenRecorder(FakeHost& inner) : inner_(inner) {}

  std::vector<VideoScreen> screens;

  HostDateTime now() override { return inner_.now(); }
  int64_t now_seconds() override { return inner_.now_seconds(); }
  bool poll_key(int timeout_ms, DosKey& key) override;
  void present(const VideoScreen& screen) override { inner_.present(screen); }
  void begin_full_screen() override { inner_.begin_full_screen(); }
  void write_plain(const char* text, size_t length) override { inner_.write_plain(text, length); }
  void bell() override { inner_.bell(); }
  bool country_record(uint8_t record[34]) override { return inner_.country_record(record); }
  [[noreturn]] void end_program(int status) override { throw ProgramEnded{status}; }

 private:
  FakeHost& inner_;
};
