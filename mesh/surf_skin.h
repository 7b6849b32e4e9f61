// SURFACE:SKIN SURFACE: the user picks model lines one by one (each shows
// its number), may take back the last pick, and skins a surface through
// them, ending or going on with a new series; a surface just made can be
// taken back.
#pragma once

constexpr int SKIN_MAX_LINES = 5000;

// The command: bell and message 100412 without lines; otherwise the menus
// locked around SKINSURF, then message 100226.
void SKINSURFCMD();
void SKINSURF(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3]);
// The SURFACE page's entry.
void SFSKIN();
