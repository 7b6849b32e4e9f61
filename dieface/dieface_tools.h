// Stand-in for mesh segmentation and the die-face tools until that subsystem is built.
#pragma once

// Menu commands.
void dfe_accessory();
void bse_preparation();
void bse_development();
void dfe_preparation();
void dfe_binder();
void dfe_multi_binder();
void dfe_addendum();
void dfe_modification();
void new_development();
