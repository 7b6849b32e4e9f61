// User function libraries named in kestrova.udf.
#pragma once

void read_udf_file();
