// The shaded display of model surfaces: a surface is triangulated into the
// model arrays for the time of drawing and drawn as lit facets.
#pragma once

// Draws model surface n shaded with smooth normals; a negative n draws it
// highlighted (colour 14). colour is the part whose display colour is used;
// 0 or less draws in colour index 0. A surface that cannot be triangulated
// (or fails the surface data check) is not drawn. The model keeps nothing.
void DRAWSURFSHADE(const int& n, const int& colour);
