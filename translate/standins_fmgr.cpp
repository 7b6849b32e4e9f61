// Stand-in for the translators until they are built: the call is noted
// ("FMGR <code> <path>") and nothing is read or written.
#include "translate/fmgr.h"

#include <string>

#include "base/command_standins.h"
#include "model/dbfile.h"

void FMGR(int& code) {
  dbfile_record("FMGR " + std::to_string(code) + " " + FILEPATH);
  standin_command("FMGR");
  code = -1;
}
