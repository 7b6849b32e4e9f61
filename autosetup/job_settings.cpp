// The auto-setup job settings and part list.
#include "autosetup/job_settings.h"

#include <cmath>

CsDtCfg& get_job_settings() {
  static CsDtCfg settings;
  return settings;
}

void set_simulation_type(CsDtCfg& cfg, int type) {
  cfg.simulation_type = (type == SIM_SHEET_FORMING || type == SIM_TUBE_FORMING) ? type : SIM_SHEET_FORMING;
}

void set_process_template(CsDtCfg& cfg, int code) { cfg.process_template = code; }

int get_process_template(const CsDtCfg& cfg, int type) {
  const int t = cfg.process_template;
  bool fits = false;
  if (type == SIM_SHEET_FORMING)
    fits = (t >= 1 && t <= 7) || t == 9;
  else if (type == SIM_TUBE_FORMING)
    fits = t == 2 || t == 7 || t == 8 || t == 9;
  return fits ? t : 0;
}

void set_contact_surface(CsDtCfg& cfg, int surface) { cfg.contact_surface = surface; }

CsPartList& get_part_list() {
  static CsPartList parts;
  return parts;
}

void set_default_thickness(CsPartList& parts, double thickness) {
  const double t = std::fabs(thickness);
  parts.default_thickness = (std::isfinite(t) && t >= 1e-6) ? t : 1.0;
}
