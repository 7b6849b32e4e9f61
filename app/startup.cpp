#include "app/startup.h"

char STARTDIR[1024];
char DBDIR[1024];
char IMPORTDIR[1024];
char DBPATH[1024];
CmdLineFile* CMDFILES = nullptr;
int RESTARTFLAG = 0;
int LANGIDX = 0;
int NEWLANG = -1;
char BACKUPFILE[256] = "timed.kv";
int BACKUPMIN = 0;
char DBNAME[256] = "Untitled.kv";
MainWindow* MAINWIN = nullptr;
Fl_Menu_Bar* MENUBAR = nullptr;
GraphicsView* graphics_view = nullptr;
void* MOUSE3D = nullptr;

int app_main(int, char**) { return 1; }
