// Services of other areas that the mesh editing kernel calls, and the
// kernel's bridges to them. Those not built yet have stand-ins in their
// owners' standins_*.cpp files. The interactions (choice menu, selection,
// yes/no question) go through slots that the frame fills and tests may
// point at their own answers.
#pragma once

#include <string>
#include <vector>

#include "base/questions.h"
#include "graphics/graphics.h"
#include "graphics/graphics.h"
#include "model/selection.h"
#include "model/store.h"

// Pick state of the choice menus: words above 0 enable the three buttons of
// a menu; word 1 = -1 runs a kernel without prompts or menus. PICKXY holds
// the view-plane position of the last pick in the view.
extern int IPICKST[3];
extern float PICKXY[2];

// Numbered choice menu (base/menus.h): the answer goes in as the
// preset and comes back as the item chosen (1..), or -1, -2, -3 for the
// three buttons.
void draw_menu_f(const int& menu, int& answer);
// 1 when draw_menu_f can show `menu` (the menu file has it, or a driver
// answers the menus).
bool menu_available(int menu);
// The value dialog of the frame, ask_values_f: base/questions.h.
// Yes/no question with numbered message `number` and its argument text:
// 1 yes, 2 no. It asks through KERNELYESNO, which starts at the question box
// of app/questions.h (ask_yes_no_box).
int kernel_ask_yes_no(int number, const char* argument);
int ask_yes_no_box(int number, const char* argument);
extern int (*KERNELYESNO)(int number, const char* argument);
// Node and element selection (SELNODES, SELELEMS): model/selection.h.

// Cursors of the graphics view (base/busy.h).
void set_cross_cursor();
void set_default_cursor();

// Drawing into the open structure, the temporary structures and the scene
// list (set_colour, polyline and the drawing capture: graphics/graphics.h).
void begin_highlight();
void end_highlight();
void begin_check_marks();
void reset_bc_symbols();
void begin_bc_symbols();
void RESETGATTR();
extern int ICHKMARK;  // 1 while the check-mark structure is open
extern int IHILPRT;   // 1 while parts are rebuilt after an edit

// Model display.
// Resets every node's status code (10 while the used-node display is on,
// else 0) and marks with 1 the nodes used by elements of shown parts.
void FLAGUSEDNODE(int* nodeid, int (*elemrec)[ELEMREC_WORDS]);
extern int USEDNODEDISP;  // 1 while the used-node display is on
void DRAWNODES();
void FITMODELVIEW();
void DRAWPART(const int& part, const int& mode);
// Arrow from `from` along the unit `direction`, `length` model units; kind
// 0 has a head of a fifth of the length.
void DRAWARROW(const float* from, const float* direction, float& length, const int& kind);
// Moment symbol at a point about a unit axis; flag 1 draws in colour 15.
void DRAWMOMENT(const float* point, const float* axis, const int& flag);
// All boundary conditions (constraint sets, load sets, velocities) and the
// constraint sets alone, into the symbol structure.
void DRAWALLBC();
void DRAWSPCSETS();

// Model check and repair: drops the adaptivity constraints whose nodes no
// longer exist.
void ADPCLEAN();
// Checks that tool entry `entry` (1 the blank) names an existing part;
// status 1, or -1 after the bell and a message.
void CHKTOOLPART(const int& entry, int& status);

// Words of other areas read or set by the command entries.
struct FreeEdgeList {
  int flag;   // state word of the model checks; -1 before a check runs
  int count;  // number of node pairs
  int pair[2 * 2000000];
};
extern FreeEdgeList FREEEDGE;
extern int PROGMODE;    // program mode: 4 while the drag mesh runs
extern int MESH2DTYPE;  // 2-D element shape: 0 quad, 1 triangle, 2 alternative meshers
