// User function libraries are loaded here once their loader exists; until
// then start-up loads none.
#include "app/user_functions.h"

void read_udf_file() {}
