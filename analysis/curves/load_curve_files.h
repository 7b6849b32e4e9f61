// Curve files read into the load-curve store: the KRYD load-curve file,
// keyword decks with *DEFINE_CURVE cards and the counted curve list.
#pragma once

// Chooses a curve file, reads its curves into the store and reports how many
// were read (message 101781).
void READCURVEFILE();

// The readers on an open file unit (a translator channel, see
// translate/file_prompts.h). READCURVEUNIT tells the layout apart from the
// first lines, runs its reader and reports the count; the others append
// the curves of their layout: count of curves read out (READDEFCURVE: in
// and out), status -1 when the counted list failed.
void READCURVEUNIT(const int& unit, int& count);
void READCURVELIST(const int& unit, int& count, int& status);
void READDEFCURVE(const int& unit, int& count);
