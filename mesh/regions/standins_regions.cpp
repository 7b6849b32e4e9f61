#include "base/command_standins.h"
#include "mesh/regions/region_steps.h"

void NEWROWMESH(const int&, RegionChain&, const int&, const int&, const int&, const float&, const float&, const int&,
                const float&, const float&, const int&, const int&, const float&, const int&, const int&,
                RegionChain&, int&, int& stop) {
  standin_command("NEWROWMESH");
  stop = 1;
}
void CONNERBEND(const int&, RegionChain&, const int&, const int&, const int&, const float&, const int&, const int&,
                int&, int& stop) {
  standin_command("CONNERBEND");
  stop = 1;
}
void SIDEBEND(const int&, RegionChain&, const int&, const int&, const float&, const int&, const int&, const int&,
              RegionChain&, int&, int& stop) {
  standin_command("SIDEBEND");
  stop = 1;
}
void DIMOND(const int&, RegionChain&, const int&, const int&, const float&, const int&, const int&, RegionChain&,
            int&, int& stop) {
  standin_command("DIMOND");
  stop = 1;
}
void BENDFINAL(const int&, RegionChain&, const int&, const float&, const int&, const int&, int&, int& stop) {
  standin_command("BENDFINAL");
  stop = 1;
}
void RETURNLOOP(RegionChain&, const int&, int&, int*, float*, float*, int& handback) {
  standin_command("RETURNLOOP");
  handback = 0;
}
void SIBYSIMESH(const int&, RegionChain&, const float&, const int&, const int&, int&, int& stop) {
  standin_command("SIBYSIMESH");
  stop = 1;
}
void ONEONEONEMESH(const int&, RegionChain&, const float&, const int&, const int&, int&, int& stop) {
  standin_command("ONEONEONEMESH");
  stop = 1;
}
void ONEONEMESH(const int&, RegionChain&, const float&, const int&, const int&, int&, int& stop) {
  standin_command("ONEONEMESH");
  stop = 1;
}
void CUT221MESH(const int&, RegionChain&, const float&, const int&, const int&, int&, int& stop) {
  standin_command("CUT221MESH");
  stop = 1;
}
