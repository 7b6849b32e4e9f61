// The plan of the four-sided region mesher: from the segment counts of the
// four sides, the sequence of rings, plain and reduction rows, corner and
// side bends and diamonds that evens out opposite sides before the mapped
// mesh of the rest; the grading of its reduction rows, and the check of
// the step in work against the real length of its side.
#pragma once

// Entry kinds.
enum PlanKind { PLAN_RING = 1, PLAN_CORNER_BEND = 2, PLAN_REDUCTION = 3, PLAN_FINAL = 4, PLAN_ROW = 5,
                PLAN_SIDE_BEND = 6, PLAN_DIAMOND = 7 };

constexpr int PLAN_CAP = 501;

struct TransitionPlan {
  int NROUND[PLAN_CAP + 1][3] = {};  // entries 1..kount of {kind, side, count}
  int kount = 0;
  int nbig = 0, nsmal = 0, nbig2 = 0, NSMAL2 = 0;
  int NTOTAL = 0, NCNBEND = 0, NTRIROW = 0;
  int nstep = 0, NASIDE = 0;
  int first_long = 0;  // the first long side
  int NBTYP = 0;       // side-bend type of a side-bend plan, 2 or 3
};

// The plan for side counts nseg[0..3] (sides 1 to 4); kount 0 when the
// counts allow none. status 1 (kount 0) when the plan would pass PLAN_CAP
// entries.
void build_transition_plan(const int* nseg, TransitionPlan& plan, int& status);

// Regrades the counts of the reduction rows of a side-bend plan with
// side S, R reduction rows and nseg of side nbig.
void GRADEROWCUT(TransitionPlan& plan, const int& ntrirow, const int& r, const int& nsegbig, const int& nbig,
                 const int& s);

// Checks the entry nround against the 3-D length of its side in the region
// chain nodes[1..nbn] with corners at positions ncnpt[1..4]: a plain row
// on a side too short becomes a diamond (swapping with the next diamond),
// a reduction row, side bend or diamond on a side too long gets a plain
// row in front. size is the target size, or with ADAPTSIZE 1 the mean
// segment length sdist[1..4] of the side. replan is set when the plan
// changed or was judged; status 1 when an insertion would pass PLAN_CAP.
void FITPLANSTEP(const float (*xyz)[3], TransitionPlan& plan, const int& nround, const int* nodes, const int& nbn,
                 const int* ncnpt, const int& ncorner, const float& size, const float* sdist, int& replan,
                 int& status);
