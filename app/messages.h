// Numbered messages and the message window (the message-history browser of
// the side panel).
#pragma once

class Fl_Browser;

extern Fl_Browser* MSGBROWS;  // created with the side panel
extern int MSGOUT;            // 0 suppresses every line and the bell
extern int MSGCOUNT;          // lines added since the last cut

void print_msg(int number, const char* arguments);
int format_msg(int number, char* buffer);
void print_msg_to_buf(int number, char* buffer);
void get_msg_text(int number, char* buffer);

// Kernel forms: blank-padded texts with an explicit length.
void print_msg_f(const int& number, char* text, const int& length);
void print_text_f(const char* text, const int& length);
void format_msg_f(const int& number, char* text, const int& length);

void show_msg(const char* text);
void flush_msg_queue();
void ring_bell();
void append_msg_line(const char* text);
void add_msg_line(const char* text);
void replace_last_msg_line(const char* text);
void spin_msg_cursor();
void set_msg_output(int flag);
