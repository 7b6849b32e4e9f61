// Which slots of the base service tables still hold their headless
// default: the frame installs every one at start-up, and a slot left at its
// default would answer "cancelled" or draw nothing without a word.
#pragma once

#include <string>
#include <vector>

// "TABLE.N" for every slot N (0-based, in declaration order) of every base
// table that holds the default of the table's reset; empty when the frame
// has installed them all. The tables are left as they were.
std::vector<std::string> service_slots_at_default();
