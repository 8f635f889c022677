#include "editor/editor_question.h"

#include <cstring>

#include "screen/attributes.h"
#include "screen/prompts.h"
#include "screen/screen_output.h"

namespace {

constexpr ScreenPos question_pos = screen_pos(18, 7);
constexpr int yes_answer = 'Y';

}  // namespace

bool answered_yes(MessageId question, uint8_t attribute) {
  put_message(question, attribute, question_pos);
  const int length = static_cast<int>(std::strlen(message_text(question)));
  return ask_yes_no(screen_pos(pos_row(question_pos), pos_column(question_pos) + length)) == yes_answer;
}

void clear_question(int cells) { clear_cells(question_pos, attr::yellow, cells); }
