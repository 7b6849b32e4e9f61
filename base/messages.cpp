#include "base/messages.h"

#include <cstdio>

namespace {

void default_print_msg(int number, const char* arguments) {
  std::fprintf(stderr, "message %d %s\n", number, arguments ? arguments : "");
}
void default_print_msg_f(const int& number, char* text, const int& length) {
  std::fprintf(stderr, "message %d %.*s\n", number, length > 0 ? length : 0, text ? text : "");
}
void default_print_text_f(const char* text, const int& length) {
  std::fprintf(stderr, "%.*s\n", length > 0 ? length : 0, text ? text : "");
}
void default_ring_bell() {}
void default_add_msg_line(const char* text) { std::fprintf(stderr, "%s\n", text ? text : ""); }
void default_set_msg_output(int) {}

constexpr MessageService DEFAULTS = {
    default_print_msg, default_print_msg_f,  default_print_text_f,
    default_ring_bell, default_add_msg_line, default_set_msg_output,
};

}  // namespace

MessageService MSGSVC = DEFAULTS;

void reset_message_service() { MSGSVC = DEFAULTS; }

void print_msg(int number, const char* arguments) { MSGSVC.print_msg(number, arguments); }
void print_msg_f(const int& number, char* text, const int& length) {
  MSGSVC.print_msg_f(number, text, length);
}
void print_text_f(const char* text, const int& length) { MSGSVC.print_text_f(text, length); }
void ring_bell() { MSGSVC.ring_bell(); }
void add_msg_line(const char* text) { MSGSVC.add_msg_line(text); }
void set_msg_output(int flag) { MSGSVC.set_msg_output(flag); }
