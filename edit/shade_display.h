// The shaded display of the model: surfaces as lit facets, shells filled
// with light.
#pragma once

// Turns the shaded display (ISHADE) over: on, the light and the depth test
// come on; off, they go off. The model display is rebuilt either way.
// status 0.
void shade_display_cmd(int& status);
