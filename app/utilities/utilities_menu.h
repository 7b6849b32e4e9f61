// The Utilities menu: one thin handler per menu keyword. Each sets the help
// code of its command while it runs and puts back the one it found, locks
// what must be locked, runs the command routine and restores the state.
// The tool animation switches the menu to its measuring-only state.
#pragma once

// Help codes (menu x 65536 + submenu x 256 + item) of the Utilities items.
constexpr int HELP_UTI_ANGLE = 0xA0100;
constexpr int HELP_UTI_DISTANCE = 0xA0200;
constexpr int HELP_UTI_RADIUS = 0xA0300;
constexpr int HELP_UTI_AREA = 0xA0400;
constexpr int HELP_UTI_LENGTH = 0xA0500;
constexpr int HELP_UTI_ARROW = 0xA0700;
constexpr int HELP_UTI_TITLE = 0xA0800;
constexpr int HELP_UTI_IDENT_POINT = 0xA0900;
constexpr int HELP_UTI_IDENT_ELEMENT = 0xA0A00;
constexpr int HELP_UTI_FIND_ELEMENT = 0xA0B00;
constexpr int HELP_UTI_FIND_NODE = 0xA0C00;
constexpr int HELP_UTI_LOAD_CURVE = 0xA0D00;
constexpr int HELP_UTI_SHOW_LINE = 0xA0E00;
constexpr int HELP_UTI_COSYS = 0xA0F00;
constexpr int HELP_UTI_DB_STATISTICS = 0xA1000;

// Menu handlers (no arguments).
void util_angle_between_lines();      // KVMENUUTIANGLEBWLN
void util_distance_between_points();  // KVMENUUTIDISBWPT
void util_radius_three_points();      // KVMENUUTIRADTHTHREEPT
void util_element_area();             // KVMENUUTIELEAREA
void util_line_length();              // KVMENUUTILENGTLINE
void util_draw_arrow();               // KVMENUUTIDRAWARROW
void util_define_title();             // KVMENUUTIDEFTITLE
void util_identify_point();           // KVMENUUTIIDENPT
void util_identify_element();         // KVMENUUTIIDENELE
void util_find_element();             // KVMENUUTIFINDELE
void util_find_node();                // KVMENUUTIFINDND
void util_load_curve();               // KVMENUUTILOADCURVE
void util_show_line();                // KVMENUUTISHOWLN
void util_coordinate_system();        // KVMENUUTICOSYS
void util_db_statistics();            // KVMENUUTIDBSTA
void util_work_plane();               // KVMENUUTIWORKPLANE: nothing

// The Utilities items as the tool animation addresses them (menu paths).
constexpr int UTILITY_ITEM_COUNT = 16;
extern const char* const UTILITY_ITEMS[UTILITY_ITEM_COUNT];
constexpr const char* UTILITY_DISTANCE_ITEM = "Utilities#Distance Between Pt./Nd.";

// Flag 0 as the tool animation starts: Parts, Option, Utilities and view
// inactive and every Utilities item but the distance, which is made active;
// flag 1 as it ends: all of them active again.
void set_animation_menus(int flag);
