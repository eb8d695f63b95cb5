// The holders of the village and the port city: a villager's talk, a city
// guard's talk, the weapon seller's list, the signpost and the nap, and the
// nap's prompt.
#include "city_fixture.h"
#include "hold_table.h"
#include "village_fixture.h"

#include "scenes/scene_shared.h"
#include "scenes/towns/village_people.h"

namespace {

int pass_now() { return headless_pass(); }

// The village from its start, the hero placed by `adjust`.
void village_play(int32_t room, float x, float y, void (*adjust)(), int frames)
{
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
