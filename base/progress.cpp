#include "base/progress.h"

int IABORT = 0;

namespace {

void default_set_progress_fraction(float&) {}
void default_set_progress_text(const char*) {}
void default_reset_progress() {}
void default_close_progress() {}

constexpr ProgressService DEFAULTS = {
    default_set_progress_fraction,
    default_set_progress_text,
    default_reset_progress,
    default_close_progress,
};

}  // namespace

ProgressService PROGRESSSVC = DEFAULTS;

void reset_progress_service() { PROGRESSSVC = DEFAULTS; }

void set_progress_fraction(float& fraction) { PROGRESSSVC.set_progress_fraction(fraction); }
void set_progress_text(const char* text) { PROGRESSSVC.set_progress_text(text); }
void reset_progress() { PROGRESSSVC.reset_progress(); }
void close_progress() { PROGRESSSVC.close_progress(); }
