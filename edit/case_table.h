// The load-case table of the boundary conditions: NLCASE entries in three
// int32 columns of at most 20 entries each.
#pragma once

constexpr int LCASE_MAX = 20;
extern int NLCASE;
extern int LCASECOL[3][LCASE_MAX];
