// Question boxes: Yes / No and Yes / No / Abort, answered 1, 2 and 3.
#pragma once

int ask_yes_no_text(const char* text);
int ask_yes_no_abort_text(const char* text);
int ask_yes_no_msg(int number, const char* arguments);
int ask_yes_no_abort_msg(int number, const char* arguments);
