#include "skdtext_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "schedule/schedule_table.h"
#include "screen/keyboard.h"
#include "screen/prompts.h"
#include "skdtext/headless.h"
#include "skdtext/print_schedule.h"
#include "skdtext/write_schedule.h"

namespace {

// What a run printed on its two streams.
Printed capture(const std::function<int(std::FILE*, std::FILE*)>& run) {
  char* out_bytes = nullptr;
  char* err_bytes = nullptr;
  size_t out_size = 0;
  size_t err_size = 0;
  std::FILE* out = open_memstream(&out_bytes, &out_size);
  std::FILE* err = open_memstream(&err_bytes, &err_size);
  Printed printed;
  printed.status = run(out, err);
  std::fclose(out);
  std::fclose(err);
  printed.out.assign(out_bytes, out_size);
  printed.err.assign(err_bytes, err_size);
  std::free(out_bytes);
  std::free(err_bytes);
  return printed;
}

}  // namespace

void SkdtextTest::SetUp() {
  ScheduleEditorTest::SetUp();
  drive.write_file("UTIL/BACKUP.EXE", "");
  drive.write_file("JOBS/RUN.BAT", "");
  write_week_from_table();
  collect_errors();
  get_key(get_key_refresh_only);
}

void SkdtextTest::TearDown() {
  set_error_report(nullptr);
  ScheduleEditorTest::TearDown();
}

Printed SkdtextTest::write_text(const std::string& text) {
  return capture([&](std::FILE*, std::FILE* err) {
    return write_schedule([&] { return std::optional<std::string>(text); }, err);
  });
}

Printed SkdtextTest::print_week(bool json) {
  return capture([&](std::FILE* out, std::FILE* err) { return print_schedule(json, out, err); });
}

std::string SkdtextTest::editor_bytes(const std::string& keys) {
  schedule_table = ScheduleTable{};
  write_week_from_table();
  push_text(keys);
  push({editor_keys::f3});
  EXPECT_EQ(run_editor(), 1) << "the editor took every key and saved";
  return week_bytes();
}
