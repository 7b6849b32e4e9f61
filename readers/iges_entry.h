// The entries of the IGES reader that the import dispatcher calls.
#pragma once

// The scale factor of the unit named in the file's global section; 1.0
// when the file cannot be read or names none.
void get_iges_unit_scale(double& scale, const char* path, const int& length);
// Reads the IGES file into the model at the scale (negative: the user
// declined the unit conversion); status 0 on success.
void read_iges_file(const int& flag, const double& scale, int& status, const char* path,
                    const int& length);
