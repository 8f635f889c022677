// The numbered texts of every screen.
#pragma once

#include <cstdint>

using MessageId = int16_t;
constexpr int message_count = 105;

// The text of a message, changeable in place (start-up rewrites ids 30 and 31).
char* message_text(MessageId id);
// Cuts the texts of ids 6 to 98 at their first '~'.
void trim_messages();
// Puts the table back as it is stored in the program; for tests.
void reset_messages();

// Message ids used by name across the program.
namespace msg {
constexpr MessageId no_file_name = 24;
constexpr MessageId schedule_not_started = 25;
constexpr MessageId current_path_label = 33;
constexpr MessageId not_editing = 36;
constexpr MessageId editing = 37;
constexpr MessageId hit_enter = 39;
constexpr MessageId com_type = 40;  // .EXE and .BAT follow
constexpr MessageId error_banner = 47;
constexpr MessageId marker = 55;
constexpr MessageId no_resident = 56;
constexpr MessageId file_must_exist = 74;
constexpr MessageId install_option = 91;
constexpr MessageId start_option = 92;
constexpr MessageId not_installed = 93;
constexpr MessageId read_only_file = 98;
constexpr MessageId yes_no_letters = 99;
constexpr MessageId command_too_long = 100;
constexpr MessageId shared_short_name = 102;
constexpr MessageId directory_not_writable = 103;
constexpr MessageId kivo_drive_elsewhere = 104;
}  // namespace msg
