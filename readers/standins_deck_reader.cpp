// The node filter of the keyword deck reader: off until the reader is
// built.
#include "model/selection.h"

int NODEFILTERON = 0;
int NODEFILTER[NODE_SLOTS + 1];
