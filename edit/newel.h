// The element appender of the paving and region meshers.
#pragma once

// Appends one shell element of `count` (3 or 4) nodes of `part`, its type
// code taken from word 1 of `work` (the current-element work record). With
// 4 nodes and `trielem` 1 the quad (A, B, C, D) goes in as the triangles
// (A, B, D) and (C, D, B). The element is drawn unless NOELDRAW is 1. When
// the element table has no room for every record the call would append,
// "newel(): the number of element execeed limit" goes to the message window
// and nothing is appended. No status: NELEM is the number of the element
// just added. `coords` and `records` are the model's node and element
// tables, which the appender reaches itself.
void newel(const float* coords, const int* nodes, int* records, const int* work, const int& part,
           const int& count, const int& trielem);
