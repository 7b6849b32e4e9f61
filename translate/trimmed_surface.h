// A model surface as the exchange stream's trimmed surface.
#pragma once

struct ExchTrimSurface;

// Model surface a with its outer loop (the parameter rectangle when the
// surface stores none) and its inner loops, model points and parameter
// points; null for no such surface or no memory. Free it with
// free_exch_trim_surface.
ExchTrimSurface* load_trimmed_surf(int a);
