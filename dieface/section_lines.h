// Stand-in for the section and control lines until that subsystem is built.
#pragma once

void free_control_lines();
void free_section_lines();
void reset_section_line_state();
