// Reduction of a polyline that has model and parameter points alike.
#pragma once

// Keeps the first and the last point and splits every span of the kept
// list at the point nearest the middle of its path length while the span's
// path exceeds its chord by more than the model tolerance (model points) or
// the parameter tolerance (parameter points (u, v, 0)). kept receives the
// kept indices (from 0) in order, nkept their count; work1 and work2 take
// n floats each. status 1 (with a console line) when the list would
// outgrow n, else 0.
void filter_polyline_points(const float* model, const float* param, const int& n, int* kept,
                            int& nkept, float* work1, float* work2, const float& model_tol,
                            const float& param_tol, int& status);
