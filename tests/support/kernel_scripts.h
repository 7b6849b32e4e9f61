// Scripted answers for the interactions of the kernel routines (first in,
// first out), given through the product's slots: menu answers through the
// screen-menu driver (SCRMENUHOOK; an empty script answers as the first
// button, cancel), selections through the selection driver (SELDRIVER; an
// empty script selects nothing), yes/no answers through KERNELYESNO (the
// question box again once the script is empty) and values through the
// frame's value driver (script_value_answers, support/value_answers.h).
#pragma once

#include <utility>
#include <vector>

#include "edit/kernel_neighbours.h"

void script_menu_answers(const std::vector<int>& answers);
void script_yes_no_answers(const std::vector<int>& answers);
void script_selections(const std::vector<std::vector<int>>& lists);
// Runs of the surface selection dialog (PICKSVC.select_surfs_dlg): each
// answers its (state, surface); once they are used up the dialog cancels.
void script_surface_dialog(const std::vector<std::pair<int, int>>& runs);
// Answers of the point dialog (PICKSVC.pick_workplane_point): the code it
// returns (1 typed, 2 OK, 10 picked, -2 back, -1 cancel), the point and
// what was picked (`how`). Once they are used up the dialog cancels. Calls
// that only close the dialog (IDRAW -2) take no answer.
struct ScriptedPoint {
  int code;
  float x = 0, y = 0, z = 0;
  int how = 0;
};
void script_point_answers(const std::vector<ScriptedPoint>& answers);
// Empties every script and gives the slots back to the program's routines
// (the pick service's reset for the surface dialog).
void clear_scripts();
