// The material card pages: for each material type with a page, its
// parameters laid out as rows of the shared parameter table, edited in the
// material parameter dialog (edit_mat_table_f) and written back into the
// material's 100-word record, name and title.
#pragma once

// Runs the page of the material's type. name: 8 characters, in and out;
// type: in and out, 0 on entry to a page means a new record (the page
// fills its defaults and sets its type); title: at least 16 characters,
// the edited name goes to its start; record: the 100 words W1 .. W100;
// ok out: 1 OK, 0 cancelled. Unless IDRAW is 2 the record is treated as
// new. A type without a page returns at once with ok 1 and nothing
// changed.
void MATPAGE(const int& index, char* name, int& type, char* title, float* record, int& ok);

// The page of one type of MATLIBTYPES, null for any other type.
using MaterialPage = void (*)(const int&, char*, int&, char*, float*, int&);
MaterialPage material_page_of(int type);

// The pages, with MATPAGE's arguments.
void MATPAGE1(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE12(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE18(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE24(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE36(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE37(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE39(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE64(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE103(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE113(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE122(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE123(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE125(const int& index, char* name, int& type, char* title, float* record, int& ok);
void MATPAGE133(const int& index, char* name, int& type, char* title, float* record, int& ok);
