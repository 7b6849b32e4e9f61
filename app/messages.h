// Numbered messages and the message window (the message-history browser of
// the side panel).
//
// A catalogue text reads "prefix:shown text"; the prefix is never shown and
// each "%V" of the shown text takes the next argument of a comma-separated
// argument text. Every routine here works (and does nothing visible) while
// the browser does not exist yet. The browser's creator gives it
// format_char(0) so that lines starting with "@" are shown as they are; the
// routines here set it too.
#pragma once

#include "base/messages.h"

class Fl_Browser;

extern Fl_Browser* MSGBROWS;  // created with the side panel
extern int MSGOUT;            // 0 suppresses every line and the bell
extern int MSGCOUNT;          // lines added since the last cut

// Texts shown before the message window exists wait here, oldest first.
struct MsgQueueItem {
  char text[1024];
  MsgQueueItem* next;
};
extern MsgQueueItem* MSGQUEUE;
extern int MSGWINREADY;  // 1 once flush_msg_queue has run

int format_msg(int number, char* buffer);  // buffer of 1024 bytes
void print_msg_to_buf(int number, char* buffer);
void get_msg_text(int number, char* buffer);  // buffer of 1024 bytes

// Kernel forms: blank-padded texts with an explicit length.
void format_msg_f(const int& number, char* text, const int& length);

void show_msg(const char* text);
void flush_msg_queue();
void append_msg_line(const char* text);
void replace_last_msg_line(const char* text);
void spin_msg_cursor();
