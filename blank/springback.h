// Stand-in for tube bending and springback compensation until that subsystem is built.
#pragma once

// Menu commands.
void scp_lstc();
void scp_undercut_result();
void scp_topology_repair();
void scp_surface_mapping();
void rdb_setup();

// The alert dialog of the bending setup: shows the message ("Nothing" for
// null) and returns 1 (OK), 0 (cancel) or 2.
int show_rdb_alert(const char* message, const char* title, int flag, int x, int y);
