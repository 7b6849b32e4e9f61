// Stand-in for the mesh editing kernel until that subsystem is built.
#pragma once

// The grow hooks, work areas and vector-set records the model store uses.
#include "edit/edit_kernel_hooks.h"

// Kernel entry of the section-cut command.
void SECTIONCUT();
