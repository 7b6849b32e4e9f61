// Services of the model edit operations and of the model check that the
// surface drawing calls; defined in standins_model_edit.cpp until those
// areas are built.
#pragma once

// Draws model surface n shaded (its trimmed tessellation as facets); a
// negative n draws it highlighted; colour below 1 draws in colour index 0.
void DRAWSURFSHADE(const int& n, const int& colour);
// Draws the unit normal of model surface n at its stored parameter point.
void DRAWSURFNORMAL(const int& n);

// The duplicate surface check of the SURFACE page.
void CHKDUPSURF();
