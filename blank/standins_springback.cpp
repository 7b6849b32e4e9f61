// Stand-in for tube bending and springback compensation until that subsystem is built.
#include "blank/springback.h"

#include "base/command_standins.h"
#include "base/messages.h"

void scp_lstc() { standin_command("KVMENULSTCSCP"); }
void scp_undercut_result() { standin_command("KVMENUSCPRESULT"); }
void scp_topology_repair() { standin_command("KVMENUSCPTOPREPAIR"); }
void rdb_setup() { standin_command("DEFMENURDBSETUP"); }

// No dialog yet: the text goes to the message window and counts as OK.
int show_rdb_alert(const char* message, const char*, int, int, int) {
  add_msg_line(message ? message : "Nothing");
  return 1;
}
