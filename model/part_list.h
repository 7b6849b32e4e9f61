// Per-part marks of the part list: the die-face mark and the thickness.
#pragma once

void mark_dfe_part(int a);
void unmark_dfe_part(int a);
int is_dfe_part_marked(int a);
void clear_dfe_part_marks();
void set_dfe_part_mark_from_word(int w, int a);
void set_part_thickness(int a, float t);
