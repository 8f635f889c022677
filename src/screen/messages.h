// The numbered texts of every screen.
#pragma once

#include <cstdint>

using MessageId = int16_t;
constexpr int message_count = 103;
// Ids from here on are this system's own additions.
constexpr int first_added_message = 102;

// The text of a message, changeable in place (start-up rewrites ids 30 and 31).
char* message_text(MessageId id);
// Cuts the texts of ids 6 to 98, and of the added ones, at their first '~'.
void trim_messages();
// Puts the table back as it is stored in the program; for tests.
void reset_messages();

// Every message id the program names: one name each, declared here only.
namespace msg {
constexpr MessageId continue_on_first_line = 12;
constexpr MessageId moving_keys = 14;
constexpr MessageId no_file_name = 24;
constexpr MessageId schedule_not_started = 25;
constexpr MessageId path_key_help = 28;
constexpr MessageId first_field_help = 29;
constexpr MessageId start_time_help = 30;
constexpr MessageId start_date_help = 31;  // month first
constexpr MessageId current_path_label = 33;
constexpr MessageId status_legend = 34;
constexpr MessageId text_editing_keys = 35;
constexpr MessageId not_editing = 36;
constexpr MessageId editing = 37;
constexpr MessageId program_not_found = 38;
constexpr MessageId hit_enter = 39;
constexpr MessageId com_type = 40;  // .EXE and .BAT follow
constexpr MessageId illegal_time = 43;
constexpr MessageId illegal_date = 44;
constexpr MessageId date_has_passed = 45;
constexpr MessageId only_1_to_31 = 46;
constexpr MessageId error_banner = 47;
constexpr MessageId creating_file = 49;
constexpr MessageId creation_failed = 50;
constexpr MessageId error_in_opening_file = 51;
constexpr MessageId not_in_correct_format = 52;
constexpr MessageId new_file_name_prompt = 53;
constexpr MessageId marker = 55;
constexpr MessageId no_resident = 56;
constexpr MessageId install_text = 57;
constexpr MessageId escape_question = 58;
constexpr MessageId field_editing_keys = 60;
constexpr MessageId delete_question = 61;
constexpr MessageId save_question = 62;
constexpr MessageId incomplete_line = 63;
constexpr MessageId date_on_continue_line = 64;
constexpr MessageId how_often_on_continue_line = 65;
constexpr MessageId line_counts_label = 66;
constexpr MessageId remake_question = 67;
constexpr MessageId nothing_waiting = 68;
constexpr MessageId cancel_question = 69;
constexpr MessageId bad_pathname = 70;
constexpr MessageId no_schedule_files = 73;
constexpr MessageId file_must_exist = 74;
constexpr MessageId blank_file = 75;
constexpr MessageId start_question = 76;
constexpr MessageId must_enter_directory = 78;
constexpr MessageId program_missing = 79;
constexpr MessageId more_pages = 81;
constexpr MessageId paging_line = 82;
constexpr MessageId escape_line = 83;
constexpr MessageId version_line = 84;
constexpr MessageId credit_line_1 = 85;
constexpr MessageId credit_line_2 = 86;
constexpr MessageId credit_line_3 = 87;
constexpr MessageId help_missing = 88;
constexpr MessageId drive_does_not_exist = 89;
constexpr MessageId help_open_error = 90;
constexpr MessageId install_option = 91;
constexpr MessageId start_option = 92;
constexpr MessageId not_installed = 93;
constexpr MessageId program_read_only = 94;
constexpr MessageId day_first_date_help = 97;
constexpr MessageId read_only_file = 98;
constexpr MessageId yes_no_letters = 99;
constexpr MessageId command_too_long = 100;
constexpr MessageId overwrite_question = 102;
}  // namespace msg
