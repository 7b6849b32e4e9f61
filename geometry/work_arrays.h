// Heap work arrays for the kernel routines, which take every argument by
// reference and keep their state in static storage: an array variable (a
// 64-bit integer holding the block's address, 0 for none) is grown, freed
// or sliced through these entry points. Also the hooks called before a
// line or surface is appended to the model tables, and the choice of a
// common subset of stations on two matched polylines.
#pragma once

#include <cstdint>

// Grow (or first allocate) the block of the array variable from count to
// count + extra items: 12-byte points, int32 values or 4-byte words. An
// extra above 0 is raised to at least count / 2 limited to 4..102,400; 0
// keeps exactly count items. When a block existed, the new one is cleared
// and the first count items copied over. status 1 on success; -2 (nothing
// changed) when count <= 0, extra < 0, the size does not fit or memory runs
// out. extra receives the granted extra.
void grow_pt_array(const int& count, int& extra, std::int64_t& array, int& status);
void grow_int_array(const int& count, int& extra, std::int64_t& array, int& status);
void grow_word_array(const int& count, int& extra, std::int64_t& array, int& status);
// Free the block when there is one and set the variable to 0.
void free_int_array(std::int64_t& array);
void free_c_array(std::int64_t& array);
// Address of 4-byte item i (0-based) of the block, 0 when there is none.
void get_word_array_addr(const std::int64_t& array, const int& i, std::int64_t& address);

// Called before a line of `points` points (at most 500 per call) is
// appended; the model tables have fixed capacities, so nothing is done here.
void reserve_line_space(int kind, int points);
// Called before a surface with a `header`-word integer header is appended.
void reserve_surf_space(int kind, int header, int reals, int control_points);

// Chooses indices (0-based) kept on both polylines a and b (n 3-float
// points each) so that each polyline is nearly straight between
// consecutive kept indices: the relative excess of arc over chord at most
// tol_a on a and tol_b on b. sa and sb receive the arc lengths (n floats).
// kept needs room for n entries and at least 2. error 0; 1 after
// "****error in filtering points" when the list would outgrow n (or n < 1),
// count then unwritten.
void filter_matched_points(const float* a, const float* b, const int& n, int* kept, int& count,
                           float* sa, float* sb, const float& tol_a, const float& tol_b,
                           int& error);
