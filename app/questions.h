// Question boxes: Yes / No and Yes / No / Abort questions in small boxes
// whose size follows the text, built from the descriptions
// "kestrovaquestion_maincxx.dlg" and "kestrovaquestion_promptuser.dlg" of the
// dialog archive. Each box waits in a loop of its own, with the menus, icon
// bars and other windows locked (lock_menus_for_dialog), and gives the
// answer back: 1 Yes, 2 No, 3 Abort; 0 when nothing was asked (null text, or
// a length above 1024 for the Yes / No boxes). When a description is
// missing the answer is No (Abort for the three-button box), with a message.
// (The notice box msg_box and fatal_box are in app/boxes.h.)
#pragma once

#include "base/questions.h"

struct DialogLayout;

// Yes / No; a backslash followed by "n" in the text is a line break. A middle
// click anywhere answers Yes, a right click No.
void ask_yes_no(int& answer, const char* text, int length);
// ask_yes_no_always, the same box for texts that hold real line breaks:
// base/questions.h.
// Yes / No / Abort; only the buttons answer.
void ask_yes_no_abort(int& answer, const char* text, int length);

// Message `number` formatted with the argument text, then asked.
void ask_yes_no_msg(int number, int& answer, const char* arguments);
void ask_yes_no_abort_msg(int number, int& answer, const char* arguments);
// The same, giving the answer back.
int ask_yes_no_msg(int number, const char* arguments);

// Kernel forms: text holds the blank-padded argument text of `length`
// characters; afterwards it receives the formatted message (with a zero
// byte) when that is shorter than length.
void ask_yes_no_abort_msg_f(const int& number, int& answer, char* text, const int& length);

// Message `number` with the argument text in the notice box (a backslash
// followed by "n" is a line break).
void msg_box_msg_f(const int& number, const char* arguments);
// The same text in the die-face information box under `title`.
void msg_info_box_f(const int& number, const char* arguments, const char* title);
// The information box of the die-face tools; until they are built the
// notice box shows the text.
void show_info_box(const char* text, const char* title);

// The layout of the question box that is open, null when none (for tests
// and the test control).
DialogLayout* open_question_layout();

// Box geometry for a prepared text (line breaks already converted): the
// number of lines and the box width W (widest line + 20, at least 196).
void question_box_size(const char* text, int& width, int& lines);
