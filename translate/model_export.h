// The binary model file: parts, nodes, elements, constraint sets and load
// sets as framed records (an int32 byte count before and after each
// payload) beginning with "VERSION 56".
#pragma once

// Writes the model to FILEPATH after question 104160 (shown parts only).
void WRITEBINMODEL();

// Writes the records on the open unit (from its start); shown_only keeps
// the shown parts and the nodes that the display did not mark unused
// (status 10), numbered densely. 1 written, 0 no node kept (nothing
// written), -1 a write failed.
int write_bin_model(int unit, bool shown_only);
