// Confirmation of the new-simulation dialog.
#include "autosetup/new_simulation.h"

#include "autosetup/job_settings.h"

void CgNewSml::on_ok() {
  CsDtCfg& cfg = get_job_settings();
  set_simulation_type(cfg, simulation_type);
  set_default_thickness(get_part_list(), thickness);
  // The surface is stored even when the template hides its choice.
  set_contact_surface(cfg, contact_surface);
  if (simulation_type == SIM_SHEET_FORMING)
    set_process_template(cfg, sheet_template);
  else if (simulation_type == SIM_TUBE_FORMING)
    set_process_template(cfg, tube_template);
  end_dialog(*this, 1);
}
