// Help pages, the update check and the about box.
#pragma once

void show_context_help();
void close_help();
void auto_check_update();
