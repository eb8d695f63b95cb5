#include "hero/hero_state.h"

HeroState hero_state;

const RecordField hero_state_fields[] = {
    RECORD_FIELD(HeroState, frame_pass_flag, I32),
    RECORD_FIELD(HeroState, play_time_base, F32),
    RECORD_FIELD(HeroState, status_menu_open, U8),
    RECORD_FIELD(HeroState, map_open, U8),
};
const int hero_state_field_count = sizeof hero_state_fields / sizeof hero_state_fields[0];
