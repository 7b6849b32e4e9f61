#include "base/text_picks.h"

#include <cstring>

namespace {

void default_choicecontrol(int& code, char* text, const int& length, int& status, void*) {
  code = 0;
  if (text && length > 0) {
    std::memset(text, ' ', std::size_t(length));
    text[0] = 'A';
  }
  status = 1;
}
void default_getxyloc(float& x, float& y, int& button) {
  x = y = 0.0f;
  button = 0;
}
void default_choicemsgin(const char*, char* answer) {
  if (!answer) return;
  std::memset(answer, ' ', ANSWER_LEN);
  answer[0] = 'E';
}

constexpr TextPickService DEFAULTS = {default_choicecontrol, default_getxyloc,
                                      default_choicemsgin};

}  // namespace

TextPickService TEXTPICKSVC = DEFAULTS;
void reset_text_pick_service() { TEXTPICKSVC = DEFAULTS; }

void choicecontrol(int& code, char* text, const int& length, int& status, void* extra) {
  TEXTPICKSVC.choicecontrol(code, text, length, status, extra);
}
void getxyloc(float& x, float& y, int& button) { TEXTPICKSVC.getxyloc(x, y, button); }
void choicemsgin(const char* prompt, char* answer) { TEXTPICKSVC.choicemsgin(prompt, answer); }
