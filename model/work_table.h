// The shared integer work table of the kernel routines: its second word a
// count, records from the third word on.
#pragma once

constexpr int PWORK_SLOTS = 300002;
extern int PWORK[PWORK_SLOTS];
