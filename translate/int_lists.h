// Small routines over 1-based lists of int32 values. Some lists mark an
// entry by storing it negated; IFINDABS and IBSRCHABS compare the absolute
// value of the entries with the value searched for.
#pragma once

// The position (1-based) of the first entry whose absolute value equals
// value; -1 when there is none or count is below 1. A negative value is
// never found.
int IFINDABS(const int* list, const int& value, const int& count);
// Appends value unless an entry equals it: count below 1 makes it the first
// entry (count 1, flag 1); found: flag = -position, nothing changes; else
// stored at count + 1, count + 1, flag 1. The caller owns the capacity.
void ADDUNIQUE(const int& value, int* list, int& count, int& flag);
// Binary search of a list sorted ascending by absolute value: the position
// of value, or -1.
int IBSRCHABS(const int* list, const int& value, const int& count);
