// The line-data files of the File menu (.lin): the reader, the writer and
// the conversion of lines into plot elements.
#pragma once

#include <cstdio>

// 1: lines imported from CAD files also become plot elements.
extern int LINEELMODE;

// Reads a line-data file into the model. mode 0 prompts (CADFILEOPEN, kind
// 5), mode 1 reads the file open on LUNWRK. status 1 read, -1 no file,
// -2 the read stopped early (a table full, a surface of unreadable
// lines): what was read before stays.
void LINREAD(int& status, const int& mode);
// The same in prompting mode.
void LINREADPROMPT(int& status);
// Opens the named file (1024-character field, blank padded), reads it and
// fits and redraws.
void LINREADNAMED(const char* name, const int& length);
// Writes the model's lines and surfaces as a line-data file in the large
// format to FILEPATH (after question 104121: shown parts only or all).
void LINWRITE(int* linepk, float (*linexyz)[3]);
void LINWRITEOPEN(int& status);
// One line of n (1 to 3) of the values a, b, c in the 20-column field of
// the large format ("    0.123456789E+02").
void LINWRITEDATA(std::FILE* file, const double& a, const double& b, const double& c, const int& n);
// Every line point becomes a node and a two-node plot element of the last
// part.
void LINESTOPLOTELS();
