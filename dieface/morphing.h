// Stand-in for morphing until that subsystem is built.
#pragma once

// Menu commands.
void dfe_reengineer();
void dfe_die_check();
void scp_element_morphing();
// The mesh surface deviation check of the MODEL CHECK page.
void check_mesh_deviation();
