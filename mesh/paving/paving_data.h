// The paving mesher's working data: the records of the paving driver
// (mesh/paver_work.h, mesh/pave_driver_records.h) and the current-element
// work record that the element repair fills. All arrays 1-based.
#pragma once

#include "mesh/element_appenders.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paver_work.h"
#include "model/store.h"

// The current-element work record: word 1 the type, word 2 the part, word 3
// the number of nodes, words 4 to 11 the nodes (word w at IELWK[w - 1]).
extern int IELWK[ELEMREC_WORDS + 2];
