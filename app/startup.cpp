#include "app/startup.h"

int app_main(int, char**) { return 1; }
