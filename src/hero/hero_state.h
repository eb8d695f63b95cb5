// The hero record: everything the player's character is and carries.
#pragma once

#include <cstdint>

struct HeroState {
    int32_t frame_pass_flag;     // set by the main loop on every pass
    float play_time_base;        // never written: play time counts from the new game
    uint8_t status_menu_open;    // the status menu is shown
    uint8_t map_open;            // the kingdom map is shown (only inside the status menu)
};

extern HeroState hero_state;

#include "platform/record_fields.h"

// The scalar fields of HeroState by name, for the headless runner's report.
extern const RecordField hero_state_fields[];
extern const int hero_state_field_count;
