// Two per-part rows that other areas fill: the die-face mark and the
// thickness of generated parts (saved with the part table).
#pragma once

// Per-part marks (a is a part index 1..1000; other a are ignored).
void mark_dfe_part(int a);
void unmark_dfe_part(int a);
int is_dfe_part_marked(int a);
void clear_dfe_part_marks();
// w is the stored shown word (shown + 10 x mark).
void set_dfe_part_mark_from_word(int w, int a);
void set_part_thickness(int a, float t);
