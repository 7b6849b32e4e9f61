// Services of the model edit operations and of the model check that the
// surface drawing calls; defined in standins_model_edit.cpp until those
// areas are built.
#pragma once

// Draws the unit normal of model surface n at its stored parameter point.
void DRAWSURFNORMAL(const int& n);

// The duplicate surface check of the SURFACE page.
void CHKDUPSURF();
