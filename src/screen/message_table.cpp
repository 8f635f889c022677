#include "screen/messages.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

// The texts as the program carries them. A '~' ends a text; the blanks after it
// are room for a longer text written over it in place.
constexpr std::array<std::string_view, message_count> stored_texts = {
    // Id 0 only marks the start of the table; put_message never draws it.
    /*   0 */
    "PATCH \xe0"
    "07\xe1"
    "1",
    /*   1 */ "EDIT .SKD FILE             ",
    /*   2 */ "LOOK AT VELMAK.LOG         ",
    /*   3 */ "VIEW WAITING .SKD FILE     ",
    /*   4 */ "START UP .SKD FILE         ",
    /*   5 */ "CHANGE CURRENT PATH        ",
    /*   6 */ " HELP      ",
    /*   7 */ "      COMMANDS",
    /*   8 */ "      --------",
    /*   9 */ "COMMAND LINE                    START TIME  START DATE     HOW OFTEN ",
    /*  10 */ "------- ----                    ----- ----  ----- ----     --- ----- ",
    /*  11 */ "    EDIT   ",
    /*  12 */ "CANNOT USE \"CONTINUE\" ON FIRST LINE OF FILE ~                    ",
    /*  13 */
    " F1 -  Help      \n"
    " <ESC> - Exit       \n"
    " \x18\x19 to choose command   \n"
    " \x11\xd9 to take desired action  ",
    /*  14 */
    " F1 - Help         F2 - Edit field     \n"
    " F3 - Save & Exit  F4 - Delete line    \n"
    " F5 - Change files F6 - Startup file   \n"
    " \x1a\x1b\x18\x19 Move cursor  <ESC>- Abort       ",
    /*  15 */ "",
    /*  16 */ "COMMAND LINE                  START TIME  START DATE        STATUS   ",
    /*  17 */ "------- ----                  ----- ----  ----- ----        ------   ",
    /*  18 */ "VELMAK  .LOG",
    /*  19 */
    " F1 - Help                      CURSOR KEYS         \n"
    " F2 - Remake .LOG file           \x18\x19 to move cursor     \n"
    " <ESC> -  Exit to COMMANDS       HOME - Top of .LOG file     \n"
    "                                 END  - End of .LOG file   ",
    /*  20 */ "    VIEW    ",
    /*  21 */
    " F1 - Help                      This is a view of the currently \n"
    " F2 - Cancel                    scheduled file. The highlighted  \n"
    " <ESC> - Exit to COMMANDS       line is the line which is next     \n"
    "                                to execute.  ",
    /*  22 */ " START UP ",
    /*  23 */
    " F1 - Help       \n"
    " F5 - Change files      ",
    /*  24 */ "   NO FILE  ",
    /*  25 */ " Schedule not started, check top time and date ~                ",
    /*  26 */ "ENTER NEW PATHNAME:                   ",
    /*  27 */ "     CHANGE PATHNAME      ",
    /*  28 */
    " F1 - HELP       Enter any valid pathname.    \n"
    " <ESC> - Exit    If no drive specified,       \n"
    "                 current drive is assumed.    \n"
    "                  <Any key> to begin editing. ",
    /*  29 */
    "Any character to begin editing.   \n"
    "If no drive or path specified,    \n"
    "assume current drive or path      \n"
    "                                  ",
    /*  30 */
    "0 - 9 or C to begin editing       \n"
    "LEGAL FORMATS: hh%cmmA or hh%cmmP,\n"
    "               24 HOUR TIME or    \n"
    "               C for continue     ",
    /*  31 */
    "0 - 9 to begin editing  \n"
    "LEGAL FORMAT: mm-dd-yy   ",
    /*  32 */
    "0 - 9 to begin editing  \n"
    "NUMBER RANGE: 1-31  or  \n"
    "D for wildcard dates (all days)\n"
    "W for wildcard dates (no weekends)",
    /*  33 */ "CURRENT PATH:  ",
    /*  34 */
    "Finished   \n"
    "Waiting    \n"
    "Cancelled  ",
    /*  35 */
    " <ENTER> - Done  \n"
    " <ESC>   - Abort \n"
    " F1 - Keys HELP  ",
    /*  36 */ "NOT EDITING      ",
    /*  37 */ "EDITING          ",
    /*  38 */ "CANNOT FIND AN EXECUTABLE FILE WITH THE SPECIFIED FILENAME ~      ",
    /*  39 */ "HIT <ENTER> TO CONTINUE ~    ",
    /*  40 */ ".COM",
    /*  41 */ ".EXE",
    /*  42 */ ".BAT",
    /*  43 */ "ILLEGAL TIME ~         ",
    /*  44 */ "ILLEGAL DATE ~         ",
    /*  45 */ "WARNING: MAY HAVE TO WAIT UNTIL THE NEXT CENTURY ~                ",
    /*  46 */ "ONLY VALUES BETWEEN 1 AND 31 ARE ALLOWED ~                        ",
    /*  47 */ "****VELMAK ERROR****",
    /*  48 */ " DIRECTORY ",
    /*  49 */ "CREATING FILE          ",
    /*  50 */ "ERROR IN CREATING FILE ~              ",
    /*  51 */ "ERROR IN OPENING FILE  ~              ",
    /*  52 */ "FILE NOT IN THE CORRECT FORMAT ~      ",
    /*  53 */ "ENTER NAME OF FILE YOU WISH TO CREATE:",
    /*  54 */ "",
    // The continuation marker; KIVO hands the same four characters back.
    /*  55 */ "VKCM",
    /*  56 */
    "Unable to locate resident portion of VELMAK.        \n"
    "Please run KIVO.EXE               ",
    /*  57 */
    "IN ORDER TO PROPERLY RUN VELMAK, WE MUST KNOW THE DRIVE          \n"
    "AND PATH WHERE VELMAK.EXE, VELMAK.LOG, VELMAK.HLP AND KIVO.EXE    \n"
    "ARE LOCATED. PLEASE FILL IN THE LINE BELOW.                      \n"
    "\n"
    "     SCHEDULER DIRECTORY: ",
    /*  58 */ "CHANGES HAVE BEEN MADE, DO YOU STILL WANT TO ESCAPE Y/N? ~        ",
    /*  59 */ " INSTALLATION ",
    /*  60 */
    " <ENTER> - End edit <ESC> - Abort edit  \n"
    " TAB - End edit and move to next field  \n"
    " \x1a\x1b - Move cursor                       \n"
    " F1 - Keys HELP                         ",
    /*  61 */ "DELETE THIS LINE Y/N? ~       ",
    /*  62 */ "SAVE CURRENT FILE Y/N? ~      ",
    /*  63 */ "YOU MUST COMPLETE AT LEAST THE FIRST THREE FIELDS TO CONTINUE  ~    ",
    /*  64 */ "DATE IS INSIGNIFICANT ON A \"CONTINUE\" ~   ",
    /*  65 */ "HOW OFTEN FIELD IS SAME AS ABOVE ON A \"CONTINUE\" ~                ",
    /*  66 */ " TOTAL LINES:      CURRENT LINE:",
    /*  67 */ "VELMAK.LOG WILL BE DESTROYED, OK? Y/N? ~     ",
    /*  68 */ "THERE IS NO RUNNING PROCESS ~     ",
    /*  69 */ "CANCEL WAITING PROCESS Y/N? ~     ",
    /*  70 */ "BAD PATHNAME, HIT <ENTER> TO CONTINUE ~  ",
    /*  71 */
    " F1 - Help                      CURSOR KEYS      \n"
    " F2 - Create new file            \x18\x19\x1a\x1b to move cursor                  "
    "\n"
    " <ESC> -  Exit to COMMANDS       \x11\xd9 to select highlighted file      ",
    /*  72 */ " This is a list of the .SKD files on the current directory",
    /*  73 */ " No .SKD files exist on this subdirectory ~               ",
    /*  74 */ "FILE MUST EXIST IN ORDER TO START IT ~            ",
    /*  75 */ "CANNOT STARTUP A BLANK FILE ~                     ",
    /*  76 */ "DO YOU WISH TO START UP THIS SCHEDULE Y/N? ~      ",
    /*  77 */
    " This is the INSTALLATION routine. You MUST enter a value for the \n"
    " SCHEDULER DIRECTORY field.  If you move VELMAK from the directory\n"
    " that you specify, you must reinstall VELMAK.  This is done by    \n"
    " specifying VELMAK -I at the DOS prompt.",
    /*  78 */ " YOU MUST ENTER A VALID DIRECTORY IN THIS FIELD. ~           ",
    /*  79 */ " CANNOT FIND VELMAK.EXE ON THE SPECIFIED SUBDIRECTORY ~         ",
    /*  80 */ "",
    /*  81 */ "MORE...",
    /*  82 */ "          PGUP-Prev. pg PGDN-Next pg",
    /*  83 */ "  <ESC to Exit HELP>   ",
    /*  84 */ "VELMAK Version 1:53        ",
    /*  85 */ "Time-of-day job scheduler  ",
    /*  86 */ "Rebuilt for Linux terminals   ",
    /*  87 */ "F1 on any screen for help    ",
    /*  88 */
    "\n"
    " Can't find VELMAK.HLP           \n"
    " on installed subdirectory.      \n"
    " To re-install VELMAK, type      \n"
    " VELMAK -i                       \n"
    " at the DOS prompt level.        \n"
    "\n"
    " HIT <ESC> TO CONTINUE           ",
    /*  89 */ "SPECIFIED DRIVE DOES NOT EXIST ~              ",
    /*  90 */
    "\n"
    " ERROR opening VELMAK.HLP         \n"
    "\n"
    " HIT <ESC> TO CONTINUE            ",
    /*  91 */ "-I",
    /*  92 */ "-S",
    /*  93 */ "VELMAK must be installed before you can START UP a schedule!      ",
    /*  94 */ "ERROR -- VELMAK.EXE is a Read Only File                           ",
    /*  95 */ "%d%*c%d%*c%d",
    /*  96 */ "%d%*c%d%c",
    /*  97 */
    "0 - 9 to begin editing  \n"
    "LEGAL FORMAT: dd%cmm%cyy ",
    /*  98 */ "This file cannot be started or edited. It has READ ONLY attribute.~           ",
    /*  99 */ "YN",
    // Id 100 reports a command too long once expanded; id 101 is a spare slot.
    /* 100 */ "EXPANDED COMMAND IS TOO LONG ",
    /* 101 */ "1:53 ",
    /* 102 */ "FILE CHANGED SINCE IT WAS LOADED, SAVE OVER IT Y/N? ~      ",
};

constexpr size_t storage_size() {
  size_t size = 0;
  for (std::string_view text : stored_texts) {
    size += text.size() + 1;
  }
  return size;
}

using Storage = std::array<char, storage_size()>;
using Offsets = std::array<size_t, message_count>;

constexpr Offsets text_offsets() {
  Offsets offsets{};
  size_t offset = 0;
  for (int id = 0; id < message_count; ++id) {
    offsets[id] = offset;
    offset += stored_texts[id].size() + 1;
  }
  return offsets;
}

constexpr Offsets offsets = text_offsets();

constexpr Storage stored_storage() {
  Storage storage{};
  for (int id = 0; id < message_count; ++id) {
    std::string_view text = stored_texts[id];
    for (size_t i = 0; i < text.size(); ++i) {
      storage[offsets[id] + i] = text[i];
    }
  }
  return storage;
}

// Constant-initialised, so the table is ready before any other static runs.
Storage storage = stored_storage();
char no_text[1] = {};

}  // namespace

char* message_text(MessageId id) {
  if (id < 0 || id >= message_count) {
    no_text[0] = '\0';
    return no_text;
  }
  return storage.data() + offsets[id];
}

namespace {

// The program's own texts past id 98 carry no marker; the added ones have one,
// as the texts they stand beside do.
bool may_have_marker(MessageId id) { return (id >= 6 && id <= 98) || id >= first_added_message; }

}  // namespace

void trim_messages() {
  for (MessageId id = 0; id < message_count; ++id) {
    char* marker = may_have_marker(id) ? std::strchr(message_text(id), '~') : nullptr;
    if (marker != nullptr) {
      *marker = '\0';
    }
  }
}

void reset_messages() { storage = stored_storage(); }
