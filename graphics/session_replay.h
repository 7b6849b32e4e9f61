// Screen picks of the text-menu layer and the replay of session files.
// A menu pick (a code and its text), a located pick in view-plane
// coordinates and a located pick in window pixels either come from the
// user (base/text_picks.h) or, while a session file is replayed, from its
// records; the replay also shows the views the recorded session reached
// with its dynamic view commands. Kernel routines: arguments by reference.
//
// Session file records (formatted, read on LUNSES):
//   menu pick     I4, 1X, A                  code, pick text
//   located pick  I4, 1X, A3, 1X, I2, I4, 2F12.5
//                 code, abbreviation, button, key, x, y
//   view          four list-directed lines: xmin xmax ymin ymax, then the
//                 screen X, screen Y and viewing axes
//   area zoom     I4, 4F12.5                 code (not used), the area
// A view record follows a pick record of code 999.
#pragma once

#include "model/kernel_text.h"
#include "model/store.h"

// Replay (1 while a session file is replayed, -1 otherwise) and step mode
// (1 stops before every pick): the store's words.
inline int& REPLAYMODE = SESPLAY;
inline int& STEPMODE = SESSTEP;
// Base of the View command codes of the text menu (0 in the program).
inline int& VIEWBASE = VIEWCMDFIRST;

// The pick table of the current text-menu page: entries 1..PICKABBR_MAX of
// three characters.
constexpr int PICKABBR_MAX = 57;
extern char PICKABBR[PICKABBR_MAX + 1][3];
// Pixel position of the last located pick.
extern int PICKPIX[2];
// Code of the interactive command that last put up a screen menu (the
// palette-cell pick sets 2).
extern int MENUMODE;

constexpr int REPLAY_VIEW_CODE = 999;

// The next recorded menu pick (replay only): code and the 60-character
// text, its 60th character a zero byte. At the end of the file the replay
// ends (messages 102725, 100276), the file is closed and the code is left
// as it was.
void READMENUPICK(int& code, char* text);
// A located pick in view-plane coordinates; `extra` goes to the pick
// service. Interactive picks store the cursor pixel in PICKPIX.
void GETPICKXY(int& code, int& button, int& key, float& x, float& y, void* extra = nullptr);
// A located pick in window pixels, y counted from the bottom.
void GETPICKPIX(int& code, int& button, int& key, float& x, float& y);
// Reads one view record and shows that view; an unreadable record leaves
// the view unchanged.
void REPLAYVIEW();
// One of the 15 palette cells at the right edge of the view (1 .. 15), 0
// when the pick is abandoned (code 2, key A or E).
void PICKPALETTECELL(int& cell);
// The cell (1..15) of the palette column at pixel (x, y from the bottom) of
// a width x height view, 0 outside every cell.
int palette_cell_at(float x, float y, int width, int height);

// The next area-zoom record: 1 with the four bounds, -1 at the end of the
// file (records that cannot be read are skipped).
int read_zoom_record(float* bounds);
