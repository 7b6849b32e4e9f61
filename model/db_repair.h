// Repair of the model after a database file or an undo snapshot was read.
#pragma once

// The largest part ID handed out so far in this session; MAXPID never falls
// below it after a load.
extern int MAXPIDKEEP;

// Recomputes the largest IDs, turns coordinate-system elements of old files
// into local coordinate systems, gives every part a valid ID, deletes (ID 0,
// code cleared) and reports every element with impossible node references,
// and fits the view window to the graphics window. 1, or 0 when an element
// without nodes was found (every element is still checked).
int repair_model_after_load();

// The standard views for a vertical axis (1 x, 2 y, 3 z) without switching
// the current view; installed by the model display, null until then.
extern void (*STD_VIEWS_HOOK)(int axis);
