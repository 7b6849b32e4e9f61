// The auto-setup module's process-wide job settings and its part list, as
// far as the new-simulation dialog reads and writes them.
#pragma once

constexpr int SIM_SHEET_FORMING = 1;
constexpr int SIM_TUBE_FORMING = 2;

// Job settings: the kind of simulation, its process template and the tool
// surface that carries the contact (1 die, 2 punch, 3 both).
struct CsDtCfg {
  int simulation_type = SIM_SHEET_FORMING;
  int process_template = 4;  // single action
  int contact_surface = 1;
};

// Created with its defaults on first use.
CsDtCfg& get_job_settings();
// Any type but sheet or tube forming is stored as sheet forming.
void set_simulation_type(CsDtCfg& cfg, int type);
void set_process_template(CsDtCfg& cfg, int code);
// The stored template when it fits the type (sheet forming 1 to 7 and 9,
// tube forming 2, 7, 8 and 9), else 0.
int get_process_template(const CsDtCfg& cfg, int type);
void set_contact_surface(CsDtCfg& cfg, int surface);

// The part list: the default thickness of the blank.
struct CsPartList {
  double default_thickness = 1.0;
};

CsPartList& get_part_list();
// Stores the magnitude; below 1e-6 (and for a value that is no number) 1.0.
void set_default_thickness(CsPartList& parts, double thickness);
