// Stand-in for the quick setup until that subsystem is built.
#pragma once

// Menu commands.
void qs_gravity();
void qs_springback();
void qs_draw_die();

// Asks for a spreadsheet file and adds its press motion table as two load
// curves: 0 done, -1 cancelled or failed.
int motion_excel_import();
