// Stand-in for the material library until that subsystem is built.
#pragma once

// 1 when the product folder's "material_type.xml" can be opened, else 0
// (also when KESTROVA_PATH is not set).
int check_material_library();
