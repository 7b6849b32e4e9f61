// Stand-in for binder design until that subsystem is built.
#pragma once

// Menu commands.
void dfe_binder_new();

// Exit release of the binder design records and work arrays.
void free_binder_data();
void free_binder_static_arrays();
