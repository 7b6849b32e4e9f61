// The in-memory line stream: the PART, LINE and SURF records of an import,
// value by value, built into exchange records and handed to the model.
#pragma once

void exch_begin_stream();
void exch_end_stream();
void exch_begin_part(const char* name, int len);
void exch_begin_line();
void exch_begin_surface(int k1, int k2, int m1, int m2, int l, int stype);
void exch_put_values(double v1, double v2, double v3, int n);
void exch_flush_item();
// 1 when the model refused a surface of the stream.
int exch_output_failed();
// The global-section text kept for the surface conversions (may be empty).
const char* exch_global_text();
void exch_keep_global_text(const char* text);
