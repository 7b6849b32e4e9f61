// Stand-in for the quick setup until that subsystem is built.
#pragma once

// Menu commands.
void qs_gravity();
void qs_springback();
void qs_draw_die();
