// Stand-in for the Parts menu commands until they are built.
#include "app/command_standins.h"

void parts_create() { standin_command("KVMENUPARTCREATE"); }
void parts_edit() { standin_command("KVMENUPARTEDIT"); }
void parts_delete() { standin_command("KVMENUPARTDELETE"); }
void parts_add_to_part() { standin_command("KVMENUADDTOPART"); }
void parts_turn_on() { standin_command("KVMENUTURNON"); }
void parts_current() { standin_command("KVMENUCURRENT"); }
void parts_separator() { standin_command("KVMENUSEPARATOR"); }
void parts_transparent() { standin_command("KVMENUTRANSPARENT"); }
void parts_summary() { standin_command("KVMENUSUMMARY"); }
