// Stand-ins of blank engineering and blank trimming.
#include "blank/standins_frame.h"

#include "base/command_standins.h"

void reset_tormi_settings() {}

// No adaptivity constraints exist to clean up after nodes are deleted; the
// call is traced for the tests.
void ADPCLEAN() { record_standin_call("ADPCLEAN"); }
