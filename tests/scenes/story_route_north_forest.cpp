// The north forest, from the clearing the villain's story leaves the hero in
// to the cave gate: the arrival monologue, a visit to the village for what
// the second dungeon needs (the raw materials sold for Curve Blades at the
// weapon seller, 3 Ethers and 2 Potions at the item seller: it comes first,
// since the village's load clears the forest's riddles), the talisman symbols
// in their
// order (red in room 36, black in 25, purple in 16, blue in the glade once
// its ogres are beaten), the river that turns into a bridge in room 13, the
// colour stones A, B, C, D in room 15 and the gate into the second dungeon.
#include "story_route.h"

#include "battle/battle_records.h"
#include "hero/hero_state.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/north_forest/glade.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/village_people.h"
#include "scenes/towns/village_scene.h"
#include "scenes/towns/village_shops.h"

namespace {

bool flag(int k) { return hero_state.puzzle_flags[k] == 1; }
bool monologue_read() { return hero_state.story_stage >= 4; }
bool red_active() { return flag(PUZZLE_RED_SYMBOL); }
bool black_active() { return flag(PUZZLE_BLACK_SYMBOL); }
bool purple_active() { return flag(PUZZLE_PURPLE_SYMBOL); }
bool blue_active() { return flag(PUZZLE_BLUE_SYMBOL); }
bool stone_a_pushed() { return flag(PUZZLE_STONE_A); }
bool stone_b_pushed() { return flag(PUZZLE_STONE_B); }
bool stone_c_pushed() { return flag(PUZZLE_STONE_C); }
bool stone_d_pushed() { return flag(PUZZLE_STONE_D); }
bool gate_open() { return flag(PUZZLE_GATE_OPEN); }
bool bridge_standing() { return hero_state.input_blocked == 0 && current_room == 13; }
bool in_second_dungeon() { return current_scene == SCENE_SECOND_DUNGEON; }

bool in_village_east()
{
    return current_scene == SCENE_VILLAGE && current_room == VILLAGE_EAST && scene_loaded == 1;
}
bool in_forest_room1() { return current_scene == SCENE_NORTH_FOREST && current_room == 1; }

// The item seller's talk and lists.
bool seller_talking() { return hero_state.dialogue_open == 1 && item_seller_zone.talking == 1; }
bool buy_list_open() { return seller_talking() && item_seller_zone.page == ITEM_PAGE_BUY; }
bool curve_blades_worn() { return hero_state.weapon == WEAPON_CURVE_BLADES; }
bool talk_closed() { return hero_state.dialogue_open == 0 && hero_state.input_blocked == 0; }
int pouch_filled()
{
    int filled = 0;
    for (int slot = 0; slot < 5; ++slot)
        filled += hero_state.pouch[slot] != ITEM_NONE;
    return filled;
}
bool pouch_1() { return pouch_filled() >= 1; }
bool pouch_2() { return pouch_filled() >= 2; }
bool pouch_3() { return pouch_filled() >= 3; }
bool pouch_4() { return pouch_filled() >= 4; }
bool pouch_5() { return pouch_filled() >= 5; }

bool glade_ogres_beaten()
{
    return current_room == 6 && room_monsters[0].hp <= 0 && battle_record.battle_active == 0;
}

// The glade's places are places on its map, which scrolls under the hero.
void glade_origin(float* x, float* y)
{
    *x = scroll_map_sprite.x;
    *y = scroll_map_sprite.y;
}

// The push band under the cave gate: the hero's top-left within a stone's
// reach (y at most 95) and x inside the stone's zone.
bool in_push_band(float x_min, float x_max)
{
    const Sprite* hero = hero_state.field_sprite;
    return hero->y <= 95.0f && hero->x >= x_min && hero->x <= x_max;
}
bool at_stone_a() { return in_push_band(407, 485); }
bool at_stone_b() { return in_push_band(120, 183); }
bool at_stone_c() { return in_push_band(187, 260); }
bool at_stone_d() { return in_push_band(335, 405); }

// Straight through rooms along one height: east (x 660) or west (x -60).
void forest_rooms_across(Route* route, std::initializer_list<int> rooms_and_next, float x, float y)
{
    const std::vector<int> list(rooms_and_next);
    for (size_t k = 0; k + 1 < list.size(); ++k)
        add(route, play_in(SCENE_NORTH_FOREST, {play_cross(list[k], x, y, list[k + 1])}));
}

// Room 7: the spring under its icon fills the hit and magic points.
void room7_spring(Route* route)
{
    add(route, play_in(SCENE_NORTH_FOREST, {play_go(7, 300.0f, 120.0f), play_walk(7, 196.0f, 80.0f),
                                            play_go(7, 300.0f, 120.0f)}));
}

// Room 7 into the glade, and the glade's top band west to east into room 8.
void room7_to_room8(Route* route)
{
    add(route, play_in(SCENE_NORTH_FOREST, {play_go(7, 300.0f, 120.0f), play_cross(7, 660.0f, 120.0f, 6)}));
    add(route, play_in(SCENE_NORTH_FOREST, play_on(glade_origin, {play_cross(6, 1100.0f, 120.0f, 8)})));
}

// From room 8 back through the glade's top band into room 7.
void room8_to_room7(Route* route)
{
    add(route, play_in(SCENE_NORTH_FOREST, {play_go(8, 300.0f, 120.0f), play_cross(8, -60.0f, 120.0f, 6)}));
    add(route, play_in(SCENE_NORTH_FOREST, play_on(glade_origin, {play_cross(6, -100.0f, 120.0f, 7)})));
}

// Room 7 south through rooms 5, 4 and 3 to room 2 on the river's east bank.
void room7_to_room2(Route* route)
{
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(7, 300.0f, 120.0f), play_cross(7, 300.0f, 500.0f, 5),
        play_go(5, 300.0f, 200.0f), play_go(5, 200.0f, 285.0f), play_cross(5, -80.0f, 285.0f, 4),
        play_cross(4, -80.0f, 280.0f, 3),
        play_cross(3, -80.0f, 280.0f, 2),
    }));
}

// From room 2 south through room 1 into the village: the tavern's weapon
// seller takes the raw materials of the battles so far and sells Curve Blades
// (+5 Str: the second dungeon's monsters take their defense from the hero's
// own strength, so only the weapon makes his blows count more), then three
// Ethers and two Potions from the item seller, and back north to room 2.
void village_shopping(Route* route)
{
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(2, 380.0f, 280.0f), play_cross(2, 380.0f, 500.0f, 1),
        play_go(1, 380.0f, 200.0f), play_toward(1, 411.0f, 500.0f, in_village_east),
    }));
    add(route, play_in(SCENE_VILLAGE, {
        play_go(VILLAGE_EAST, 411.0f, 230.0f), play_go(VILLAGE_EAST, 290.0f, 230.0f),
        play_cross(VILLAGE_EAST, -60.0f, 230.0f, VILLAGE_SQUARE),
    }));
    add(route, village_raw_materials_sold());
    add(route, play_in(SCENE_VILLAGE, {
        play_key("5"), play_wait(curve_blades_worn), play_key("A"), play_wait(talk_closed),
        play_go(VILLAGE_TAVERN, 320.0f, 340.0f), play_go(VILLAGE_TAVERN, 60.0f, 340.0f),
        play_cross(VILLAGE_TAVERN, 60.0f, 480.0f, VILLAGE_SQUARE),
        play_go(VILLAGE_SQUARE, 37.0f, 230.0f), play_cross(VILLAGE_SQUARE, 660.0f, 230.0f, VILLAGE_EAST),
        play_go(VILLAGE_EAST, 411.0f, 190.0f), play_walk(VILLAGE_EAST, 272.0f, 190.0f),
        play_key("A"), play_wait(seller_talking), play_key("1"), play_wait(buy_list_open),
        play_key("2"), play_wait(pouch_1), play_key("2"), play_wait(pouch_2), play_key("2"), play_wait(pouch_3),
        play_key("1"), play_wait(pouch_4), play_key("1"), play_wait(pouch_5),
        play_key("A"), play_wait(talk_closed),
        play_go(VILLAGE_EAST, 411.0f, 190.0f), play_toward(VILLAGE_EAST, 411.0f, -80.0f, in_forest_room1),
    }));
    add(route, {play_scene(SCENE_NORTH_FOREST, 1)});
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(1, 411.0f, 200.0f), play_cross(1, 411.0f, -80.0f, 2),
    }));
}

// Room 2 back east through rooms 3 and 4 and up room 5 to room 7.
void room2_to_room7(Route* route)
{
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(2, 350.0f, 280.0f), play_cross(2, 660.0f, 280.0f, 3),
        play_cross(3, 660.0f, 280.0f, 4),
        play_cross(4, 660.0f, 280.0f, 5),
        play_go(5, 300.0f, 200.0f), play_cross(5, 300.0f, -80.0f, 7),
    }));
}

// Room 2 up the river path to room 13.
void room2_to_room13(Route* route)
{
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(2, 350.0f, 200.0f), play_cross(2, 350.0f, -80.0f, 9),
        play_go(9, 350.0f, 200.0f), play_cross(9, 350.0f, -80.0f, 10),
        play_go(10, 350.0f, 250.0f), play_cross(10, 660.0f, 250.0f, 11),
    }));
    forest_rooms_across(route, {11, 12, 13}, 660.0f, 250.0f);
}

// Room 13 down the river path and east through rooms 4 and 5 to room 7.
void room13_to_room7(Route* route)
{
    forest_rooms_across(route, {13, 12, 11, 10}, -60.0f, 250.0f);
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(10, 350.0f, 250.0f), play_cross(10, 350.0f, 480.0f, 9),
        play_go(9, 350.0f, 200.0f), play_cross(9, 350.0f, 480.0f, 2),
    }));
    room2_to_room7(route);
}

} // namespace

void north_forest_route(Route* route)
{
    // The arrival monologue.
    add(route, {play_scene(SCENE_NORTH_FOREST, 7)});
    add(route, play_in(SCENE_NORTH_FOREST, {play_hold("A", 3), play_wait(monologue_read)}));
    // To the village's item seller and back.
    room7_to_room2(route);
    village_shopping(route);
    room2_to_room7(route);
    room7_spring(route);
    // Through the glade and south to the red symbol in room 36.
    room7_to_room8(route);
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(8, 380.0f, 200.0f), play_cross(8, 380.0f, 480.0f, 26),
        play_go(26, 380.0f, 200.0f), play_cross(26, 380.0f, 480.0f, 27),
        play_go(27, 380.0f, 230.0f), play_cross(27, 660.0f, 230.0f, 30),
    }));
    forest_rooms_across(route, {30, 31, 33, 36}, 660.0f, 230.0f);
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(36, 250.0f, 165.0f), play_go(36, 441.0f, 165.0f), play_walk(36, 441.0f, 119.0f), play_key("1"), play_wait(red_active),
        play_go(36, 441.0f, 165.0f), play_go(36, 250.0f, 165.0f), play_go(36, 200.0f, 230.0f), play_cross(36, -80.0f, 230.0f, 33),
    }));
    // Back north to room 8 and east to the black symbol in room 25.
    forest_rooms_across(route, {33, 31, 30, 27}, -60.0f, 230.0f);
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(27, 380.0f, 230.0f), play_cross(27, 380.0f, -80.0f, 26),
        play_go(26, 380.0f, 200.0f), play_cross(26, 380.0f, -80.0f, 8),
        play_go(8, 380.0f, 230.0f), play_cross(8, 660.0f, 230.0f, 22),
    }));
    forest_rooms_across(route, {22, 23, 24, 25}, 660.0f, 230.0f);
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(25, 150.0f, 165.0f), play_go(25, 311.0f, 165.0f), play_walk(25, 311.0f, 134.0f), play_key("1"),
        play_wait(black_active),
        play_go(25, 311.0f, 165.0f), play_go(25, 150.0f, 230.0f), play_cross(25, -80.0f, 230.0f, 24),
    }));
    forest_rooms_across(route, {24, 23, 22, 8}, -80.0f, 230.0f);
    // Back through the glade, to the spring and down the river path to the
    // purple symbol in room 16, past room 14's spring.
    room8_to_room7(route);
    room7_spring(route);
    room7_to_room2(route);
    room2_to_room13(route);
    forest_rooms_across(route, {13, 14}, 660.0f, 250.0f);
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(14, 250.0f, 250.0f), play_walk(14, 189.0f, 96.0f), play_go(14, 250.0f, 250.0f),
        play_cross(14, 660.0f, 250.0f, 16),
        play_go(16, 250.0f, 165.0f), play_go(16, 441.0f, 165.0f), play_walk(16, 441.0f, 119.0f), play_key("1"), play_wait(purple_active),
        play_go(16, 441.0f, 165.0f), play_go(16, 250.0f, 165.0f), play_go(16, 200.0f, 250.0f), play_cross(16, -60.0f, 250.0f, 14),
    }));
    // Back to room 7's spring and into the glade: its ogres beaten, then the
    // blue symbol.
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_go(14, 250.0f, 250.0f), play_walk(14, 189.0f, 96.0f), play_go(14, 250.0f, 250.0f),
        play_cross(14, -60.0f, 250.0f, 13),
    }));
    room13_to_room7(route);
    room7_spring(route);
    add(route, play_in(SCENE_NORTH_FOREST, {play_go(7, 300.0f, 120.0f), play_cross(7, 660.0f, 120.0f, 6)}));
    add(route, play_in(SCENE_NORTH_FOREST, play_on(glade_origin, {
        play_go(6, 400.0f, 150.0f), play_wait(glade_ogres_beaten),
        play_go(6, 420.0f, 300.0f), play_go(6, 420.0f, 850.0f), play_key("1"), play_wait(blue_active),
        play_go(6, 420.0f, 300.0f), play_go(6, 420.0f, 120.0f), play_cross(6, -100.0f, 120.0f, 7),
    })));
    // Past the new bridge in room 13 to room 14's spring, so that the hero
    // comes to the cave as fresh as the road allows; then over the bridge to
    // the stones and the gate.
    room7_spring(route);
    room7_to_room2(route);
    room2_to_room13(route);
    add(route, play_in(SCENE_NORTH_FOREST, {
        play_wait(bridge_standing), play_cross(13, 660.0f, 250.0f, 14),
        play_go(14, 250.0f, 250.0f), play_walk(14, 189.0f, 96.0f), play_go(14, 250.0f, 250.0f),
        play_cross(14, -60.0f, 250.0f, 13),
        play_wait(bridge_standing), play_go(13, 450.0f, 250.0f), play_go(13, 296.0f, 200.0f),
        play_go(13, 296.0f, 120.0f), play_cross(13, 296.0f, -80.0f, 15),
        play_go(15, 296.0f, 200.0f), play_go(15, 446.0f, 120.0f),
        play_walk_toward(15, 446.0f, 60.0f, at_stone_a), play_key("1"), play_wait(stone_a_pushed),
        play_walk_toward(15, 150.0f, 92.0f, at_stone_b), play_key("1"), play_wait(stone_b_pushed),
        play_walk_toward(15, 224.0f, 92.0f, at_stone_c), play_key("1"), play_wait(stone_c_pushed),
        play_walk_toward(15, 370.0f, 92.0f, at_stone_d), play_key("1"), play_wait(stone_d_pushed),
        play_wait(gate_open), play_walk_toward(15, 296.0f, 60.0f, in_second_dungeon),
    }));
    add(route, {play_scene(SCENE_SECOND_DUNGEON, 1)});
}
