// The first dungeon's route, from the title's Normal new game to the portal
// that leads into the villain's story: the corridor boss, the three quest
// battles in order, the switches, the golden stone into the pedestal, the
// statue puzzle, the two-headed boss and the first scroll.
#include "first_dungeon_route.h"

#include "battle/battle_records.h"
#include "hero/hero_state.h"
#include "scenes/first_dungeon/events.h"
#include "scenes/scene_shared.h"

namespace {

bool flag(int k) { return hero_state.puzzle_flags[k] == 1; }

} // namespace

bool first_dungeon_quest_1_won() { return flag(PUZZLE_QUEST_1); }
bool first_dungeon_quest_2_won() { return flag(PUZZLE_QUEST_2); }
bool first_dungeon_quest_3_won() { return flag(PUZZLE_QUEST_3); }
bool first_dungeon_west_door_open() { return flag(PUZZLE_STATUES_WEST); }
bool first_dungeon_heads_beaten() { return hero_state.story_stage >= 3; }
bool in_villains_story() { return current_scene == SCENE_STORY_KALIX; }

namespace {

float statue(int k) { return tile_statue_sprite.game_floats[k]; }
bool statue_3_far() { return statue(2) >= 330.0f; }
bool statue_1_near_mark() { return statue(0) >= 190.0f; }

bool chest_in_reach()
{
    return scene_centre_distance(&chest_sprite, hero_state.field_sprite) < 31;
}
bool message_shown() { return chest_sprite.game_ints[CHEST_INT_MESSAGE] == 1; }
bool message_gone() { return chest_sprite.game_ints[CHEST_INT_MESSAGE] == 0 && hero_state.input_blocked == 0; }

// Straight through the corridor rooms east of room 9, along their middle;
// room 14's snakes wait above the chase line the hero keeps below.
void east_corridor(Route* route, std::initializer_list<int> rooms_and_next)
{
    const std::vector<int> list(rooms_and_next);
    for (size_t k = 0; k + 1 < list.size(); ++k) {
        if (list[k] == 14)
            add(route, {play_go(14, 40.0f, 260.0f), play_cross(14, 660.0f, 260.0f, list[k + 1])});
        else
            route->push_back(play_cross(list[k], 660.0f, 214.0f, list[k + 1]));
    }
}

void west_corridor(Route* route, std::initializer_list<int> rooms_and_next)
{
    const std::vector<int> list(rooms_and_next);
    for (size_t k = 0; k + 1 < list.size(); ++k) {
        if (list[k] == 14)
            add(route, {play_go(14, 560.0f, 260.0f), play_cross(14, -60.0f, 260.0f, list[k + 1])});
        else
            route->push_back(play_cross(list[k], -60.0f, 214.0f, list[k + 1]));
    }
}

// Room 15 from the west up into room 16, keeping left of its monsters.
void room15_north(Route* route)
{
    add(route, {play_go(15, 155.0f, 214.0f), play_cross(15, 155.0f, -80.0f, 16)});
}

// Room 15 from the north out west, above the line its monsters chase below.
void room15_west(Route* route)
{
    add(route, {play_go(15, 158.0f, 165.0f), play_cross(15, -60.0f, 165.0f, 14)});
}

// Room 16 between its south and west edges, below its monsters' chase line.
void room16_west(Route* route)
{
    add(route, {play_go(16, 158.0f, 255.0f), play_cross(16, -60.0f, 255.0f, 17)});
}

void room16_south(Route* route)
{
    add(route, {play_go(16, 40.0f, 255.0f), play_go(16, 158.0f, 255.0f), play_cross(16, 158.0f, 480.0f, 15)});
}

// From room 2 up through rooms 3, 5, 6 and 9 into room 10.
void room2_to_room10(Route* route)
{
    add(route, {
        play_go(2, 282.0f, 214.0f), play_cross(2, 282.0f, -80.0f, 3),
        play_go(3, 282.0f, 250.0f), play_cross(3, 660.0f, 200.0f, 5),
        play_go(5, 60.0f, 214.0f), play_cross(5, 660.0f, 214.0f, 6),
        play_go(6, 282.0f, 214.0f), play_cross(6, 282.0f, -80.0f, 9),
        // Below the zombie's reach along room 9's south wall.
        play_walk(9, 282.0f, 270.5f), play_cross(9, 660.0f, 270.5f, 10),
    });
}

// From room 9 back down through rooms 6 and 5 into room 3's east half.
void room9_to_room3(Route* route)
{
    add(route, {
        play_walk(9, 560.0f, 270.0f), play_walk(9, 282.0f, 270.0f), play_cross(9, 282.0f, 480.0f, 6),
        play_go(6, 282.0f, 214.0f), play_cross(6, -60.0f, 214.0f, 5),
        play_cross(5, -60.0f, 214.0f, 3),
    });
}

} // namespace

Route first_dungeon_route()
{
    Route route = {play_cross(1, -60.0f, 214.0f, 2)};
    room2_to_room10(&route);
    // The first quest battle, then east to room 17's left switch.
    add(&route, {play_go(10, 300.0f, 214.0f), play_wait(first_dungeon_quest_1_won)});
    east_corridor(&route, {10, 11, 12, 13, 14, 15});
    room15_north(&route);
    room16_west(&route);
    add(&route, {
        play_walk(17, 400.0f, 260.0f), play_walk(17, 277.0f, 260.0f), play_walk(17, 277.0f, 190.0f),
        play_walk(17, 277.0f, 260.0f), play_go(17, 560.0f, 260.0f), play_cross(17, 660.0f, 214.0f, 16),
    });
    room16_south(&route);
    room15_west(&route);
    // Back to room 9, through the door the left switch opened, to the second quest battle.
    west_corridor(&route, {14, 13, 12, 11, 10, 9, 18, 19, 22});
    add(&route, {play_go(22, 300.0f, 214.0f), play_wait(first_dungeon_quest_2_won)});
    east_corridor(&route, {22, 19, 18, 9, 10, 11, 12, 13, 14, 15});
    // The third quest battle, then room 17's right switch.
    room15_north(&route);
    add(&route, {play_go(16, 300.0f, 214.0f), play_wait(first_dungeon_quest_3_won)});
    room16_west(&route);
    add(&route, {play_walk(17, 377.0f, 214.0f), play_cross(17, 660.0f, 214.0f, 16)});
    room16_south(&route);
    room15_west(&route);
    west_corridor(&route, {14, 13, 12, 11, 10, 9});
    room9_to_room3(&route);
    // Up room 3's north passage to the golden stone.
    add(&route, {
        play_go(3, 284.0f, 200.0f), play_cross(3, 284.0f, -80.0f, 24),
        play_toward(24, 284.5f, 0.0f, chest_in_reach), play_key("A"), play_wait(message_gone),
        play_cross(24, 284.5f, 500.0f, 3),
        play_cross(3, 280.0f, 480.0f, 2),
    });
    // A drink against the poison, then through room 20's door to the pedestal.
    add(&route, {
        play_go(2, 282.0f, 214.0f), play_cross(2, 282.0f, 480.0f, 4),
        play_go(4, 282.0f, 100.0f), play_walk(4, 282.0f, 136.0f), play_key("1"),
        play_go(4, 150.0f, 100.0f), play_go(4, 150.0f, 230.0f), play_cross(4, -60.0f, 230.0f, 20),
        play_cross(20, -60.0f, 214.0f, 21),
        play_walk(21, 300.0f, 172.0f), play_key("2"),
        play_cross(21, 660.0f, 214.0f, 20),
        play_cross(20, 660.0f, 214.0f, 4),
        play_go(4, 150.0f, 230.0f), play_go(4, 150.0f, 100.0f), play_go(4, 282.0f, 100.0f),
        play_cross(4, 282.0f, -80.0f, 2),
    });
    // Room 11's switch opens room 27's door.
    room2_to_room10(&route);
    add(&route, {
        play_cross(10, 660.0f, 214.0f, 11),
        play_walk(11, 277.0f, 214.0f), play_walk(11, 277.0f, 322.0f), play_walk(11, 277.0f, 214.0f),
        play_cross(11, -60.0f, 214.0f, 10), play_cross(10, -60.0f, 214.0f, 9),
    });
    room9_to_room3(&route);
    add(&route, {
        play_go(3, 282.0f, 250.0f), play_cross(3, 282.0f, 480.0f, 2),
        play_go(2, 282.0f, 214.0f), play_cross(2, -60.0f, 214.0f, 27),
        play_cross(27, -60.0f, 220.0f, 28),
        play_cross(28, -60.0f, 220.0f, 30),
        // Below the zombie's chase line, then down to room 31.
        play_go(30, 560.0f, 255.0f), play_go(30, 300.0f, 255.0f), play_cross(30, 300.0f, 480.0f, 31),
    });
    // The statue puzzle's west arrangement: statue 3 far right, statue 1 on
    // its mark, statue 2 left near where it started.
    add(&route, {
        play_go(31, 282.0f, 80.0f), play_go(31, 60.0f, 80.0f), play_go(31, 60.0f, 280.0f),
        play_walk(31, 330.0f, 280.0f), play_wait(statue_3_far),
        play_walk(31, 209.0f, 280.0f), play_wait(statue_1_near_mark), play_wait(first_dungeon_west_door_open),
        play_walk(31, 60.0f, 280.0f), play_go(31, 60.0f, 214.0f), play_cross(31, -60.0f, 214.0f, 33),
    });
    west_corridor(&route, {33, 34, 35, 36, 37});
    // A drink from the fountain, then the two-headed boss and the first scroll.
    add(&route, {
        play_go(37, 390.0f, 214.0f), play_walk(37, 390.0f, 153.0f), play_walk(37, 300.0f, 153.0f), play_key("1"),
        play_walk(37, 390.0f, 153.0f), play_go(37, 390.0f, 250.0f), play_cross(37, -60.0f, 250.0f, 38),
        play_go(38, 300.0f, 214.0f), play_wait(first_dungeon_heads_beaten), play_cross(38, -60.0f, 214.0f, 39),
        play_go(39, 280.0f, 214.0f), play_cross(39, 280.0f, -80.0f, 40),
        play_toward(40, 284.5f, 0.0f, chest_in_reach), play_key("A"), play_wait(message_shown), play_key("A"),
        play_wait(message_gone), play_cross(40, 284.5f, 500.0f, 39),
        play_go(39, 284.0f, 214.0f), play_cross(39, 660.0f, 214.0f, 38),
        play_cross(38, 660.0f, 214.0f, 37),
        play_go(37, 100.0f, 250.0f), play_cross(37, 660.0f, 250.0f, 36),
    });
    east_corridor(&route, {36, 35, 34, 33, 31});
    // Back to the corridor and through the portal.
    add(&route, {
        play_go(31, 60.0f, 214.0f), play_go(31, 60.0f, 80.0f), play_go(31, 282.0f, 80.0f),
        play_cross(31, 282.0f, -80.0f, 30),
        play_go(30, 300.0f, 255.0f), play_cross(30, 660.0f, 255.0f, 28),
        play_cross(28, 660.0f, 220.0f, 27),
        play_cross(27, 660.0f, 220.0f, 2),
        play_cross(2, 660.0f, 214.0f, 1),
        play_toward(1, 525.0f, 241.0f, in_villains_story),
    });
    return route;
}

