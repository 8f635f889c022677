// MS-DOS services (INT 21h) as the scheduler program uses them.
#pragma once

#include <cstdint>

// Unopened FCB: drive byte, 8-character name, 3-character extension, "?" wildcards.
constexpr int fcb_size = 37;
constexpr int fcb_drive = 0;
constexpr int fcb_name = 1;
constexpr int fcb_extension = 9;
constexpr int fcb_record_size = 14;    // 16-bit
constexpr int fcb_random_record = 33;  // 32-bit
// What a search writes into the transfer area: the drive byte (1 = A) and the
// file's 32-byte directory entry, which reads as an unopened FCB.
constexpr int fcb_search_result_size = 33;

struct DosDate {
  uint16_t year = 1980;
  uint16_t month_day = 0x0101;  // month in the high byte, day in the low byte
};

struct DosTime {
  uint16_t hour_minute = 0;        // hour high, minute low
  uint16_t second_hundredths = 0;  // second high, hundredths low
};

// INT 21h AH=0Eh: makes the drive (0 = A) the default; returns the number of drives.
int16_t select_drive(int16_t drive);
// INT 21h AH=19h: current default drive, 0 = A.
int16_t get_current_drive();
// INT 21h AH=3Bh: 3 when the path is not found, 0 on success.
int16_t change_directory(const char* path);
// Selects the drive a DOS path begins with and makes the path its directory;
// false when the path has no drive letter or is not found.
bool enter_directory(const char* path);
// INT 21h AH=47h: directory of drive (0 = A) without drive letter or leading
// backslash, into a buffer of 64 bytes. 15 for an invalid drive.
int16_t get_current_directory(char* buffer, int16_t drive);
// INT 21h AH=23h: the file's size in records of the FCB's record size, rounded up,
// into its random-record field. 0x2300 found, 0x23FF not.
int16_t fcb_file_size(uint8_t* fcb);
// INT 21h AH=11h and 12h: 0 when a match was written to the transfer area, -1 when none.
int16_t fcb_find_first(uint8_t* fcb);
int16_t fcb_find_next(uint8_t* fcb);
// INT 21h AH=1Ah: the buffer, of at least fcb_search_result_size bytes, the searches write into.
void set_dta(uint8_t* buffer);
// INT 21h AX=3800h into a caller's buffer of at least 34 bytes; fills country_settings.
void get_country_info(uint8_t* buffer);
// INT 21h AX=4300h: the attribute word (bit 0 read-only), or -1.
int16_t get_file_attributes(const char* path);
// INT 21h AH=2Ah and 2Ch.
DosDate get_date();
DosTime get_time();
// Weekday of a date, 0 = Sunday; the current date's weekday for a date DOS refuses.
int16_t weekday_of_date(int16_t year, int16_t month, int16_t day);

constexpr uint16_t attribute_read_only = 0x01;
constexpr uint16_t attribute_directory = 0x10;
constexpr uint16_t attribute_archive = 0x20;
