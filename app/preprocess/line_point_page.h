// The LINE/POINT page of the Preprocess menu: a side-panel tool window of
// 21 line command buttons and Close, and the command handlers behind its
// buttons.
#pragma once

// Help code of the page while it is open.
constexpr int LINE_POINT_PAGE_HELP = 0x30100;

// The handler of "KVMENUPRELINE": opens the page and returns once it is
// shown. Does nothing while a command runs, when the Preprocess menu or its
// Line/Points item is inactive, or when the page is already open.
void open_line_point_page();
// The page's Close button (close_line_point_page, edit/preprocess.h) also
// runs when another preprocess page opens.

// Command handlers of the buttons, in button order. Each sets its help
// code, takes an undo level under its caption ("LINE/POINT:..."), runs the
// kernel entry, ends the command and gives the page's help code back.
void line_point_create();
void line_point_arc();
void line_point_spline();
void line_point_shortest_distance();
void line_point_fe_boundary();
void line_point_s_line();
void line_point_section_cut();
void line_point_section_thru_line();
void line_point_bridge();
void line_point_delete();
void line_point_modify();
void line_point_split();
void line_point_combine();
void line_point_extend();
void line_point_edit_line();
void line_point_respace();
void line_point_reverse();
void line_point_transformation();
void line_point_offset();
void line_point_project();
void line_point_show_line();  // no undo level
