// The development tool menu (KVMENUNEWDEVELOPMENT): screen menu 120400 of
// mesh, surface and blank tools, shown again after every tool until the
// user leaves it with an answer of 0 or less.
#pragma once

void new_development();
