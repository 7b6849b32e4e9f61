// A control channel for whole-program tests: when KESTROVA_CONTROL names a
// FIFO, the program reads one command per line from it and appends its
// answers to the file named by KESTROVA_CONTROL_REPLY. Without the variable
// nothing is opened.
#pragma once

void open_test_control();
