// The IGES reader as the import dispatcher calls it.
#include "readers/iges_entry.h"

#include <string>

#include "readers/iges/iges_import.h"

void get_iges_unit_scale(double& scale, const char* path, const int& length) {
  std::string name = path ? path : "";
  if (length >= 0 && name.size() > size_t(length)) name.resize(size_t(length));
  float factor = 1.0f;
  iges_unit_factor(factor, name.c_str());
  scale = double(factor);
}

void read_iges_file(const int& flag, const double& scale, int& status, const char* path,
                    const int& length) {
  // Parts are formed by colour; flag 0 reads into the model.
  status = 0;
  const float factor = float(scale);
  iges_import(flag, factor, status, path, length);
}
