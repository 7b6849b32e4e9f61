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

// ---------------------------------------------------------------------------
// View commands.

// Range of the View command numbers of the screen-menu loops.
extern int VIEWCMDFIRST, VIEWCMDLAST;
// Screen-menu title stack: entries 1..SCRTITLE_MAX of 30 characters and the
// depth; entry depth + 1 holds the title of the menu that a pick opens.
constexpr int SCRTITLE_MAX = 20;
extern char SCRTITLES[SCRTITLE_MAX + 2][30];
extern int SCRTITLEDEPTH;
// 1 once a model has been initialised (View command 1 then says nothing).
extern int MODELINITDONE;
// Fill mode kept while the shaded display is on.
extern int SAVEDFILLMODE;

// Performs View command `command` (0..19; anything else does nothing). The
// model arrays are handed on to the standard-view and fill-screen routines.
void VIEWCMD(const int& command, const int* linepk = nullptr, const float (*linexyz)[3] = nullptr,
             const int* nodeid = nullptr, const float (*nodxyz)[3] = nullptr,
             const int (*elemrec)[10] = nullptr);
