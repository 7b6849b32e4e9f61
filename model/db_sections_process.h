// Process settings section of the database file (section routines in
// model/db_sections.h).
#pragma once

// Enables "Tools#Result Mapping" and "Tools#Dynain Contour" while the model
// holds initial-stress records (STRESSRECS above 0), disables them otherwise.
void update_tools_menu();
