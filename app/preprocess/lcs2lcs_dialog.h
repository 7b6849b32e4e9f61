// The LCS-to-LCS dialog ("transflcs2lcs.dlg") of the coordinate-system
// command: carries every shown line, surface and element (with the nodes no
// shown element uses) from one picked coordinate system into another, moved
// or copied, with a one-step undo of its own, until Cancel.
#pragma once

void open_lcs2lcs_dialog();
