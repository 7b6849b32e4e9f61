// Stand-ins of graphics services that the model file manager,
// the view commands and the fringe display call (see the header). They keep
// the drawing state words they are asked to set and draw nothing.
#include "graphics/standins_frame.h"

#include "base/command_standins.h"
#include "graphics/graphics.h"

void delete_check_struct() {}
void create_check_struct() {}
void delete_annotation_list() {}
void create_annotation_struct() {}

