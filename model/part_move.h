// Kernel routines that move lines, elements and surfaces into a part
// (target: 1-based part index; list: 1-based store indices).
#pragma once

void MOVEELEMSTOPART(const int& target, const int& count, const int* list);
void MOVELINESTOPART(const int& target, const int& count, const int* list);
void MOVESURFSTOPART(const int& target, const int& count, const int* list);
