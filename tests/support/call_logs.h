// Logs of the stand-ins and File services that ran, kept by the tests
// through the trace slots of the product (STANDINTRACE, DBFILETRACE). The
// slots are installed before any test runs in a program that uses these.
#pragma once

#include <string>
#include <vector>

// Keywords and names of the stand-ins that ran since the start or the last
// clear, oldest first.
const std::vector<std::string>& standin_command_log();
void clear_standin_command_log();

// Calls of the File services, oldest first.
const std::vector<std::string>& dbfile_call_log();
void clear_dbfile_call_log();
