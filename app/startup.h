// Start-up and shutdown of the system.
#pragma once

int app_main(int argc, char** argv);
