// The finite-element readers and writers and the other export writers that
// the import and export dispatcher calls.
#pragma once

// NASTRAN bulk data: file_open 0 prompts, 1 reads the open work channel;
// status in (-1 keeps the IDs without asking) and out (-1 failed).
void NASREAD(const int& file_open, int& status);
void NASWRITE();
// ABAQUS input; status 1 when read.
void RDABAQUS(int& status);
void WRABAQUS();
void WRITEBINMODEL();
// The index file of FILEPATH: 1 written, -1 not.
int write_index_file();
// The VDA-FS file of FILEPATH: 1 written, -1 not.
int write_vda_file();
