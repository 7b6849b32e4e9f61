// The tables of the analysis set-up, the quick setup and the material
// library that the part operations read and renumber, empty until those
// areas are built.
#include "model/part_ops.h"
#include "model/parts.h"

int TOOLTAB[61];
int DYNAINCNT = 0;
int DYNAINPID = 0;
StopperList STOPPERS;
