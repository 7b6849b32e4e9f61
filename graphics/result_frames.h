// Result frame drawing: a frame of a result animation drawn in immediate
// mode inside a quick frame (deformed shape in part colours, or a fringe
// plot with a range common to all frames), and the stepping through the
// frames of a cyclic or a back-and-forth animation.
#pragma once

// Index of the frame shown and the stepping state of a back-and-forth
// animation (1 forward and 2 backward through the first sequence, 3 and 4
// through the second).
extern int RESULTFRAME;
extern int RESULTSTEPSTATE;

void draw_shape_frame(const int& p);
// selection 0: the display's state is left as it is afterwards.
void draw_fringe_frame(const int& selection, const int& q);
// i the frame index, a the sequence selector (not read), flag 0 draws in
// colour 15.
void draw_result_plain(const int& i, const int& a, const int& flag);
void draw_result_fringe(const int& i, const float* refs, const float* levels,
                        const float& scale);
void step_frame_pingpong(int& delay);
void step_frame_cyclic(int& delay);
