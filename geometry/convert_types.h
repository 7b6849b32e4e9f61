// Conversion of the material and element type codes of imported data.
#pragma once

void CONVTYPES(const int& source);
