#include "skdtext/message_line.h"

std::string message_line(const char* text) {
  std::string line = text;
  line.erase(line.find_last_not_of(' ') + 1);
  return line.erase(0, line.find_first_not_of(' '));
}

std::string message_line(MessageId id) { return message_line(message_text(id)); }
