// The holders of the village and the port city: a villager's talk, a city
// guard's talk, the weapon seller's list, the signpost and the nap, and the
// nap's prompt; and the places that read A or a digit there: those, and the
// level-up menu, its choice and its close.
#include "city_fixture.h"
#include "hold_table.h"
#include "village_fixture.h"

#include "hero/hero_hold.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/village_people.h"
#include "support/key_script.h"
#include "ui/level_up_menu.h"

namespace {

int pass_now() { return headless_pass(); }

// The village from its start, the hero placed by `adjust`; the signpost,
// the nap and the level-up menu as a new game finds them, whatever a row
// before in the same program left open.
void village_play(int32_t room, float x, float y, void (*adjust)(), int frames)
{
    village_tree_sprite.game_ints[TREE_INT_SIGNPOST_OPEN] = 0;
    village_fire_sprite.game_ints[FIRE_INT_NAP_RUNNING] = 0;
    village_fire_sprite.game_ints[FIRE_INT_NAP_FRAMES] = 0;
    level_up_menu_reset();
    village_start_at(room, x, y);
    village_start.adjust = adjust;
    village_start.each_frame = hold_row_pass;
    scene_loaded = 0;
    village_run("", frames);
}

void city_play(int32_t room, float x, float y, int frames)
{
    city_start.room = room;
    city_start.x = x;
    city_start.y = y;
    city_start.before_pass = hold_row_pass;
    city_run("", frames);
}

// The bed's corner of the house, where the nap is offered.
constexpr float nap_x = 350, nap_y = 120;

bool at_the_bed() { return pass_now() >= 3 && hero_sprite.x >= 336 && hero_sprite.y <= 137; }
bool napping() { return village_fire_sprite.game_ints[FIRE_INT_NAP_RUNNING] == 1; }

void nap_play(int frames)
{
    village_play(VILLAGE_HOUSE, nap_x, nap_y,
                 [] {
                     hero_state.hp = hero_state.hp_max - 50;
                     hero_state.pouch[0] = ITEM_POTION;
                 },
                 frames);
}

// ---------------------------------------------------------------------------
// The level-up menu, in the square with enough experience for one level

constexpr int LEVEL_UP_PRESS = 4;   // passes a digit is held for one press
int chose_at;                       // the pass the close's row chose a statistic, or -1

void level_up_play(int frames)
{
    chose_at = -1;
    village_play(1, 300, 268,
                 [] {
                     hero_state.exp = hero_state.next_level_exp + 1;
                     hero_state.level_up_pending = 1;
                 },
                 frames);
}

bool level_up_shows() { return hold_is_open(&hero_state, HOLD_LEVEL_UP); }
bool level_up_choosing() { return level_up_shows() && level_up_choice == 0; }

template <int stat>
bool stat_chosen()
{
    return level_up_stat_chosen[stat] == 1;
}

// For the close: Defense chosen with 2 as soon as the menu shows, then let go.
void choose_defense(int pass)
{
    if (chose_at < 0 && level_up_choosing())
        chose_at = pass;
    if (chose_at < 0)
        return;
    if (pass < chose_at + LEVEL_UP_PRESS)
        hold_keys({DIK_2});
    else
        hold_keys({});
}

bool result_page_shows()
{
    return level_up_shows() && level_up_choice == 1 && chose_at >= 0 &&
           pass_now() >= chose_at + LEVEL_UP_PRESS + 2;
}

} // namespace

const Holder village_talk_holder = {
    "village_talk", true, CLOSES_BY_A, DIK_DOWN, DIK_A,
    [](int frames) { village_play(1, 242, 186, nullptr, frames); },
    [] { return hero_state.talk_near == 1; },
    "a: Close Dialogue",
};

const Holder signpost_holder = {
    "signpost", false, CLOSES_BY_A, DIK_LEFT, DIK_A,
    [](int frames) { village_play(6, 300, 268, [] { hold_place_centre(510, 222); }, frames); },
    [] { return pass_now() >= 3; },
    "NORTH : North Green Wood",
};

const Holder nap_holder = {
    "nap", true, RUNS_OUT, DIK_LEFT, DIK_1, nap_play, at_the_bed, "Sleeping (HP and MP restored to max!) ",
};

const Prompt nap_prompt = {"nap_prompt", nap_play, at_the_bed, "1. Take a Nap", napping};

const Holder city_talk_holder = {
    "city_talk", true, CLOSES_BY_A, DIK_DOWN, DIK_A,
    [](int frames) { city_play(CITY_ROOM_GATE, 551, 165, frames); },
    [] { return pass_now() >= 3; },
    "We will protect the city, no matter what the cost!",
};

const Holder city_shop_holder = {
    "city_shop", true, CLOSES_BY_A, DIK_DOWN, DIK_A,
    [](int frames) { city_play(CITY_ROOM_WEAPON_SHOP, 281, 240, frames); },
    [] { return pass_now() >= 3; },
    "Hello, need any Weapons?",
};

const KeyPlace village_talk_place = {"village_talk", &village_talk_holder};
const KeyPlace signpost_place = {"signpost", &signpost_holder};
const KeyPlace nap_place = {"nap", nullptr, &nap_prompt};
const KeyPlace city_talk_place = {"city_talk", &city_talk_holder};
const KeyPlace city_shop_place = {"city_shop", &city_shop_holder};

// Its choice: each digit raises its own statistic.
const KeyPlace level_up_places[5] = {
    {"level_up_1", nullptr, nullptr, DIK_1, level_up_play, level_up_choosing, stat_chosen<0>, nullptr, nullptr, true},
    {"level_up_2", nullptr, nullptr, DIK_2, level_up_play, level_up_choosing, stat_chosen<1>, nullptr, nullptr, true},
    {"level_up_3", nullptr, nullptr, DIK_3, level_up_play, level_up_choosing, stat_chosen<2>, nullptr, nullptr, true},
    {"level_up_4", nullptr, nullptr, DIK_4, level_up_play, level_up_choosing, stat_chosen<3>, nullptr, nullptr, true},
    {"level_up_5", nullptr, nullptr, DIK_5, level_up_play, level_up_choosing, stat_chosen<4>, nullptr, nullptr, true},
};

// Its page of the statistic raised, which 1 closes.
const KeyPlace level_up_close_place = {
    "level_up_close", nullptr, nullptr, DIK_1, level_up_play, result_page_shows, [] { return !level_up_shows(); },
    choose_defense, nullptr, true,
};
