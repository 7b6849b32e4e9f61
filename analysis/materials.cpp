// Stand-in for the material library until that subsystem is built.
#include "analysis/materials.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int check_material_library() {
  const char* product = std::getenv("KESTROVA_PATH");
  if (!product || !*product) return 0;
  std::string index = std::string(product) + "/material_type.xml";
  FILE* f = std::fopen(index.c_str(), "rb");
  if (!f) return 0;
  std::fclose(f);
  return 1;
}
