// The SURFACE page of the Preprocess menu: a side-panel tool window of 23
// surface command buttons, the surface display switches and Close, and the
// command handlers behind its buttons.
#pragma once

// Help code of the page while it is open.
constexpr int SURFACE_PAGE_HELP = 0x30200;

// The handler of "KVMENUPRESURFACE": opens the page and waits for toolkit
// events until it closes. Does nothing while a command runs, when the
// Preprocess menu or its Surface item is inactive, or when the page is
// already open.
void open_surface_page();
// The page's Close button; also called when another preprocess page opens.
void close_surface_page();

// Closes the other preprocess pages before one opens; with keep 0 a MODEL
// CHECK page stays (its opener places it again below the new page).
void close_preprocess_pages(int keep);

// Command handlers of the buttons, in button order. Each sets its help
// code, takes an undo level under its caption ("SURFACE:..."), runs the
// kernel routine, ends the command and gives the page's help code back;
// the buttons of other commands (mesh to surface, surface split, FE
// boundary line, surface check) call those commands directly.
void surface_create_2l();
void surface_create_3l();
void surface_create_4l();
void surface_revolution();
void surface_sweep();
void surface_skin();
void surface_generate_medial();
void surface_separate();  // gives back the help code it found
void surface_intersection();
void surface_delete();
void surface_trim();
void surface_untrim();
void surface_extend();
void surface_transform();
void surface_respace_uv();
void surface_reverse_normal();
void surface_remove_hole();
void surface_check_duplicate();
void surface_show();  // no undo level
