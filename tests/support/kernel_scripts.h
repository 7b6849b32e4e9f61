// Scripted answers for the interactions of the kernel routines (first in,
// first out), given through the product's slots: menu answers through the
// screen-menu driver (SCRMENUHOOK; an empty script answers as the first
// button, cancel), selections through the selection driver (SELDRIVER; an
// empty script selects nothing), yes/no answers through KERNELYESNO (the
// question box again once the script is empty) and values through the
// frame's value driver (script_value_answers, support/value_answers.h).
#pragma once

#include <vector>

#include "edit/kernel_neighbours.h"

void script_menu_answers(const std::vector<int>& answers);
void script_yes_no_answers(const std::vector<int>& answers);
void script_selections(const std::vector<std::vector<int>>& lists);
// Empties every script and gives the slots back to the program's routines.
void clear_scripts();
