// The command table: menu keywords bound to their handlers by name.
#pragma once

using CommandHandler = void (*)();

struct CommandEntry {
  char name[32];
  CommandHandler handler;
};

extern const CommandEntry CMDTAB[138];
extern int HELPCTX;  // help code of the command or page in progress

CommandHandler find_command(const char* keyword);
