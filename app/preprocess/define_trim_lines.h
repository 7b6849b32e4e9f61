// The define-trim-lines tool window of the curves-on-surface tool: the kind
// of line, two options and five buttons; each call waits for one action
// (a button, another kind, or a click into the view) and returns it. The
// window lives between calls until Done or Cancel.
#pragma once

// action in: -10 greys the shown window out, 10 hides it and makes it
// usable again; otherwise one interaction. Out: the action code (1 click,
// PICKXY the view-plane position; 2 Take Back; 3 Finish Curve, 4 with
// "Finish as open curve" on; 5 another kind; 7 Type Point; -1 Done and -2
// Cancel, which close the window), kind 1..4 (line, spline curve, circle,
// intersection line), flag 1 with "Mark picked points" on, else 2. The
// result: 0 when the call locked the menus, else the action code; a
// description that cannot be built gives its negative result at once.
int run_define_trim_lines_dlg(int& action, int& kind, int& flag);
