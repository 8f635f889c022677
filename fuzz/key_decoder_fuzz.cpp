// Terminal bytes of any kind, decoded as the terminal's reads deliver them,
// with and without terminfo keys, and characters of any code as curses hands
// them over. Every byte is used up; an escape sequence taken as one key never
// turns into a printable character but the application keypad's operators
// (ESC O k is "+"); the keys do not depend on how the bytes
// were split between reads; only Ctrl-C is the break.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_sequence.h"
#include "platform/terminal/key_table.h"
#include "support/fuzz_session.h"

namespace {

constexpr char escape = 0x1B;

bool printable(const DosKey& key) { return key.first >= 0x20 && key.first != 0x7F && !key.is_break; }

bool same(const DosKey& left, const DosKey& right) {
  return left.first == right.first && left.second == right.second && left.is_break == right.is_break;
}

void take(const KeyMatch& match, std::string& pending, std::vector<DosKey>& keys) {
  FUZZ_CHECK(match.length >= 1 && match.length <= pending.size());
  if (match.outcome == KeyMatchOutcome::key) {
    const bool keypad_operator = match.length == 3 && keypad_character(std::string_view{pending}.substr(1, 2));
    FUZZ_CHECK(!(pending[0] == escape && match.length > 1 && printable(match.key)) || keypad_operator);
    keys.push_back(match.key);
  }
  pending.erase(0, match.length);
}

// Matches what has come; at the end of the bytes the wait for more runs out.
void drain(std::string& pending, bool expired, const KeyDecoderSettings& settings, std::vector<DosKey>& keys) {
  while (!pending.empty()) {
    const KeyMatch match = expired ? expire_key_bytes(pending, settings) : match_key_bytes(pending, settings);
    if (match.outcome == KeyMatchOutcome::partial) {
      FUZZ_CHECK(!expired);
      return;
    }
    take(match, pending, keys);
  }
}

std::vector<DosKey> decode(std::string_view bytes, size_t chunk, const KeyDecoderSettings& settings) {
  std::vector<DosKey> keys;
  std::string pending;
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    pending.append(bytes.substr(at, chunk));
    drain(pending, false, settings, keys);
  }
  drain(pending, true, settings, keys);
  FUZZ_CHECK(pending.empty());
  return keys;
}

// Characters as curses hands them over in the full screen.
void check_characters(std::string_view bytes, const KeyDecoderSettings& settings) {
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    uint32_t code = 0;
    std::memcpy(&code, bytes.data() + at, 4);
    const std::optional<DosKey> key = decode_character(code, settings);
    FUZZ_CHECK(!key || key->is_break == (code == 3));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = input_text(data, size);
  // xterm's terminfo keys, as terminfo_key_sequences() takes them.
  const std::vector<TerminfoKey> xterm = {{"\x1bOA", DosKey{0, 72, false}},   {"\x1bOB", DosKey{0, 80, false}},
                                          {"\x1bOH", DosKey{0, 71, false}},   {"\x1bOP", DosKey{0, 59, false}},
                                          {"\x1b[5~", DosKey{0, 73, false}},  {"\x1b[3~", DosKey{0, 83, false}},
                                          {"\x1b[15~", DosKey{0, 63, false}}, {"\x1b[1;2P", DosKey{0, 84, false}}};
  for (const KeyDecoderSettings& settings : {KeyDecoderSettings{127, {}}, KeyDecoderSettings{8, {}},
                                             KeyDecoderSettings{0x17, {}}, KeyDecoderSettings{127, xterm}}) {
    const std::vector<DosKey> whole = decode(bytes, bytes.size() + 1, settings);
    for (const size_t chunk : {size_t{1}, size_t{3}}) {
      const std::vector<DosKey> split = decode(bytes, chunk, settings);
      FUZZ_CHECK(split.size() == whole.size());
      for (size_t i = 0; i < whole.size(); ++i) {
        FUZZ_CHECK(same(split[i], whole[i]));
      }
    }
    check_characters(bytes, settings);
  }
  return 0;
}
