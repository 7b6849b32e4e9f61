// The program's entry point: the whole life cycle is app_main's.
#include "app/startup.h"

int main(int argc, char** argv) {
  app_main(argc, argv);
  return 0;
}
