#include "app/program_entry.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/about_options.h"
#include "app/install_check.h"
#include "app/main_menu.h"
#include "app/options.h"
#include "common/types.h"
#include "editor/command_request_rule.h"
#include "execution/continue_schedule.h"
#include "execution/hand_over_check.h"
#include "execution/prepare_next_run.h"
#include "execution/resident.h"
#include "execution/start_schedule.h"
#include "files/install_scheduler.h"
#include "help/show_help.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/plain_output.h"
#include "platform/dos/video.h"
#include "platform/host/host.h"
#include "platform/host/install_record.h"
#include "platform/host/shell_interface.h"
#include "runlog/run_log.h"
#include "screen/attributes.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/screen_output.h"
#include "screen/screen_state.h"
#include "screen/windows.h"

namespace {

// Start-up errors go below the DOS prompt, two line feeds scrolling when it is at the bottom.
void set_report_pos() {
  const uint16_t cursor = video_call(0x0300, 0, 0, 0);
  int row = (cursor >> 8) + 1;
  if (row > 22) {
    console_write_char(10);
    console_write_char(10);
    row = 23;
  }
  program.report_pos = screen_pos(row, 1);
}

// Rewrites each "%c" of a message in place with the character; the text gets shorter.
void fill_placeholders(MessageId id, char character) {
  char* text = message_text(id);
  std::string filled;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 'c') {
      filled += character;
      ++p;
    } else {
      filled += *p;
    }
  }
  std::memcpy(text, filled.c_str(), filled.size() + 1);
}

void apply_country_to_messages() {
  fill_placeholders(msg::start_time_help, country_settings.time_separator);
  if (country_settings.date_order != 0) {
    fill_placeholders(msg::day_first_date_help, country_settings.date_separator);
    std::strcpy(message_text(msg::start_date_help), message_text(msg::day_first_date_help));
  }
}

[[noreturn]] void interactive_mode() {
  video_call(0x0003, 0, 0, 0);  // 80x25 colour text mode: the full screen starts here
  clear_cells(screen_pos(0, 0), attr::grey, 2000);
  read_current_path(1);
  uint8_t country_record[34] = {};
  get_country_info(country_record);
  apply_country_to_messages();
  put_message(msg::version_line, attr::green, screen_pos(0, 28));
  screen.current_window = window::main_menu;
  draw_window(window::main_menu);
  help.help_intro_pending = 1;
  if (installation_needed()) {
    install_scheduler({exit_program, set_resident_dir});
    screen.current_window = window::main_menu;
    draw_window(window::main_menu);
  }
  draw_credit_box();
  draw_menu_items(1);
  screen.last_clock_minute = 255;
  screen.drive_count = select_drive(static_cast<int16_t>(program.scheduler_dir[0] - 'A'));
  change_directory(program.scheduler_dir);
  check_run_log();
  read_help_index();
  enter_directory(screen.current_path);
  main_menu();
}

}  // namespace

int velmak_main(int argument_count, char** arguments) {
  set_break_handler(1, exit_program);
  screen.normal_cursor = get_cursor_shape();
  trim_messages();
  int status = 0;
  if (argument_count > 3) {
    status = continue_schedule(argument_count, arguments);
    set_break_handler(0);
    show_cursor();
  } else {
    status = run_interactive(argument_count, arguments);
    set_break_handler(0);
  }
  plain_output_end_line();
  if (status == usage_status) {
    return status;
  }
  return status != 0 || cycle.handover_failed != 0 ? 1 : 0;
}

// A start that could not be made must not tell a calling script it was.
int run_interactive(int argument_count, char** arguments) {
  program.continuation_mode = 0;
  set_command_request_rule(hand_over_problem);
  set_report_pos();
  const Options options = read_options(argument_count > 1 ? arguments[1] : "", argument_count > 2 ? arguments[2] : "");
  program.install_option = options.install ? 1 : 0;
  program.start_option = options.start ? 1 : 0;
  // Wrong use is told whether or not KIVO is there.
  if (program.start_option != 0 && options.file_argument.empty()) {
    put_message(msg::file_must_exist, attr::red, program.report_pos);
    plain_output_end_line();
    return start_option_usage();
  }
  if (find_resident() == 0) {
    put_message(msg::no_resident, attr::red, program.report_pos);
    return 1;
  }
  set_current_file(options.file_argument.c_str());
  if (program.start_option != 0) {
    if (screen.no_file != 0) {
      put_message(msg::file_must_exist, attr::red, program.report_pos);
      return 1;
    }
    if (installed_mark() == 0) {
      put_message(msg::not_installed, attr::red, program.report_pos);
      return 1;
    }
    read_current_path(1);
    take_over_installed_directory();
    get_key(get_key_refresh_only);
    const int started = start_schedule();
    show_cursor();
    return started == 1 ? 0 : 1;
  }
  interactive_mode();
}

void exit_program() {
  if (program.continuation_mode == 0) {
    clear_cells(screen_pos(0, 0), attr::cyan, 2000);
  }
  show_cursor();
  set_break_handler(0);
  plain_output_end_line();
  host().end_program(0);
  std::abort();  // a host's end never comes back
}
