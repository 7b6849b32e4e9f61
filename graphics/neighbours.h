// Services of other subsystems that the graphics layer calls. Those not
// yet built have stand-ins in graphics/standins_graphics.cpp, deleted when
// their owner is built.
#pragma once

// XY plots and time histories: the graph hardcopy records postings while
// RECORDFLAG is set.
extern int RECORDFLAG;
int record_posting(int n, int on);
// The plot layout of the plot display: 1 while it exists and is active.
int plot_layout_active();

// Results display.
void rebuild_legend();
void fit_result_model();

// Mesh editing kernel: node and point picks near a view-plane position,
// the whole-model redraw.
void PICKNODEPT(float* p, float& x, float& y, int& status);
void PICKPOINTPT(float* p, float& x, float& y, int& status);
void CALLREDRAW2();

// Model database: contact interfaces (display mode, count, per interface
// the on flag, name and colour; the current one).
extern int INTFMODE;
extern int NINTF;
int interface_on(int k);
int interface_colour(int k);
const char* interface_name(int k);  // 8 characters
int current_interface();

// Tool set-up: waits while the toolkit handles events.
void wait_ms(int ms);
// Model display: the fit of the model.
void FITMODEL();
// Model display: rebuild after parts were deleted.
void REBUILDDISPLAY();
