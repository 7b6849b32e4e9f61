// The located picks of the text-menu layer: a pick in the view that comes
// with a code, a pick text and its status (1 when a key was typed), the
// cursor pixel and the button of that pick, and a typed answer to a
// prompt. The frame installs them at start-up; without it every pick is
// the typed key 'A' (abandoned) and every answer "E" (end).
#pragma once

constexpr int PICKTEXT_LEN = 60;  // characters of a pick text
constexpr int ANSWER_LEN = 24;    // characters of a typed answer

// Waits for the next pick in the view: a mouse button pressed in the view
// (status 0) or a key typed (status 1, its character first in the text).
// code 0 for a pick in the view; text is blank padded to `length`.
void choicecontrol(int& code, char* text, const int& length, int& status, void* extra);
// The cursor pixel of the last pick (x, y from the top of the view) and
// its button (1 left, 2 middle, 3 right, 0 a typed key).
void getxyloc(float& x, float& y, int& button);
// Shows `prompt` and waits for a typed answer of ANSWER_LEN characters
// (blank padded).
void choicemsgin(const char* prompt, char* answer);

struct TextPickService {
  void (*choicecontrol)(int&, char*, const int&, int&, void*);
  void (*getxyloc)(float&, float&, int&);
  void (*choicemsgin)(const char*, char*);
};
extern TextPickService TEXTPICKSVC;
void reset_text_pick_service();
