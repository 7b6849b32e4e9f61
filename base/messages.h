// Numbered messages: the routines every layer calls to tell the user
// something. The text goes wherever the installed message service sends it;
// the frame installs the message window of the side panel at start-up.
// Without it (a program or test with no frame), numbered messages and texts
// go to standard error and the bell is silent.
#pragma once

void print_msg(int number, const char* arguments);
// Kernel forms: blank-padded texts with an explicit length.
void print_msg_f(const int& number, char* text, const int& length);
void print_text_f(const char* text, const int& length);
void ring_bell();
// One line of text as it stands.
void add_msg_line(const char* text);
// 0 suppresses every line and the bell, 1 lets them through.
void set_msg_output(int flag);

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_message_service() puts them all back.
struct MessageService {
  void (*print_msg)(int, const char*);
  void (*print_msg_f)(const int&, char*, const int&);
  void (*print_text_f)(const char*, const int&);
  void (*ring_bell)();
  void (*add_msg_line)(const char*);
  void (*set_msg_output)(int);
};
extern MessageService MSGSVC;
void reset_message_service();
