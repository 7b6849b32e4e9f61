// Stand-ins for the pages of the anisotropic material types until they are
// built: they say so and answer as cancelled.
#include "analysis/materials/material_pages.h"

#include "base/command_standins.h"

#define STANDIN_PAGE(T) \
  void MATPAGE##T(const int&, char*, int&, char*, float*, int& ok) { \
    standin_command("MATPAGE" #T); \
    ok = 0; \
  }
STANDIN_PAGE(36)
STANDIN_PAGE(37)
STANDIN_PAGE(39)
STANDIN_PAGE(103)
STANDIN_PAGE(122)
STANDIN_PAGE(125)
STANDIN_PAGE(133)
#undef STANDIN_PAGE
