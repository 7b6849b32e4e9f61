// Names that the deck readers make up.
#pragma once

// Writes number (0..999999) into the trailing digits of an 8-character
// name: LDCU0000 with 12 becomes LDCU0012. Numbers outside the range leave
// the name as it is.
void PUTNAMENUM(char* name, const int& number);
