// Stand-in for the preprocess commands until that subsystem is built.
#pragma once

// Menu commands.
void pre_model_check();
void pre_node_element_set();
void pre_node();
void pre_line_point();
void pre_element();
void pre_boundary();
void pre_surface();
