// Small text helpers of the kernel and the screen-menu name table.
#pragma once

// Screen-menu name table: entries 1..10 of 10 characters, blank padded;
// the loop flag follows it (0: the screen-menu loops return after one pick).
extern char SCRMENUNAMES[11][10];
extern int SCRMENULOOP;
void INITMENUNAMES();

// Length of the leading word of the first n characters of text.
void WORDLEN(const char* text, const int& n, int& result);
// Sets the first n characters of text to blanks; nothing when n < 1.
void BLANKSTR(char* text, const int& n);
