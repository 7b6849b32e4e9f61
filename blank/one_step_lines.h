// The four-entry line record of the one-step solver interface: four line
// indices that a four-line surface is built between. Nothing fills it yet,
// so it holds four zeros.
#pragma once

extern int ONESTEPLINES[4];
// Copies the record into record[0..3].
void get_line_quad(int* record);
