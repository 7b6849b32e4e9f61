#include "mesh/surf_mesh_switches.h"

#include "geometry/line_surface.h"
#include "model/store.h"

void get_surf_closed_flags(const int& s, int& closed_u, int& closed_v) {
  closed_u = closed_v = 0;
  if (s < 1 || s > NSURF) return;
  const int f = surf_extent(s).form;
  closed_u = (f == 2 || f == 4 || f == 12 || f == 14) ? 1 : 0;
  closed_v = (f == 3 || f == 4 || f == 13 || f == 14) ? 1 : 0;
}

int SFPLANAR[SURF_SLOTS + 1];
int JOINMESH = 0, HOLECIRCLES = 0;

int ELEMTYPE2D = 0;
float CURMSIZE = 0.0f;
int AUTOSFMESH = 0;
float TMAXSIZE = 30.0f, TMINSIZE = 0.5f, TCHORD = 0.15f, TANGLE = 20.0f;
int AUTOPLNORM = 0;
float FIXSIZE = 15.0f, GAPTOL = 2.5f, IGNHOLE = 0.0f;
int REMESHOLD = 0, PERPARTPRM = 0, BDYCHECKMODE = 0, NOELDRAW = 0;

float PPMAXSZ[PART_SLOTS + 1], PPMINSZ[PART_SLOTS + 1], PPCHORD[PART_SLOTS + 1];
float PPANGLE[PART_SLOTS + 1], PPCOSANG[PART_SLOTS + 1];

int SELSURF[SELSURF_CAP];
int NSELSURF = 0, NSELDLG = 0;

int SAVNELEM[4];
int REMESHSF[SELSURF_CAP];
int NREMESHSF = 0;
int MESHPART[PART_SLOTS];
int NMESHPART = 0;
float CURTMPRM[4];

int MESHDLGKIND = 1;
