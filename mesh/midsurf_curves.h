// Services of the mid-surface generation that the surface services call.
#pragma once

// Brings the mid-surface module's curve lists up to date for surface n
// before new intersection curves of n are stored.
void MIDSURFCRVS(const int& n);
