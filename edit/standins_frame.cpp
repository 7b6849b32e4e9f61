#include "edit/standins_frame.h"

#include "base/command_standins.h"
#include "edit/local_frames.h"
#include "graphics/neighbours.h"
#include "model/part_neighbours.h"

void kernel_not_available(const char* kernel) { standin_command(kernel); }

// The model-edit screen loop is not built, so it never runs.
int EDITLOOPBUSY = 0;

void LINEMESHAUX(int*, int&) { standin_command("LINEMESHAUX"); }

// Node and point picks near a view-plane position: nothing is found.
void PICKNODEPT(float*, float&, float&, int& status) {
  standin_command("PICKNODEPT");
  status = 0;
}
void PICKPOINTPT(float*, float&, float&, int& status) {
  standin_command("PICKPOINTPT");
  status = 0;
}

// Picks on the shown lines: nothing is found.
void PICKNEARLINE(int& line, float*, const float&, const float&, int& status) {
  standin_command("PICKNEARLINE");
  line = 0;
  status = -1;
}
void PICKLINENO(int& line, const float&, const float&, int& status) {
  standin_command("PICKLINENO");
  line = 0;
  status = 0;
}
void LINEMIDPT(const int&, float*, int& status) {
  standin_command("LINEMIDPT");
  status = 0;
}
void LINECROSSPT(const int&, const int&, float*, int& status) {
  standin_command("LINECROSSPT");
  status = 0;
}
