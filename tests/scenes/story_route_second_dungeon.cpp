// The second dungeon's route: the great hall and its cyclops, the spring
// room's way back to the forest where Kalix sends the hero in again, the
// water-channel puzzle of plates and doors, the Omniclops, the second scroll
// and the way out through the hall to the north forest.
//
// The puzzle: purple opens the purple door to gold plate A, gold the gold
// door to red plate A, red the red door to green plate A; the green door
// wants gold and green down with purple and red up again, so the purple and
// red plates are stepped on a second time once the door behind them has been
// passed. Every plate room is a dead end entered and left by one way.
#include "story_route.h"

#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/last_rooms.h"

namespace {

constexpr int SD = SCENE_SECOND_DUNGEON;

// Plate bytes of puzzle_flags.
constexpr int PURPLE_A = 0, PURPLE_B = 1, GOLD_A = 2, GOLD_B = 3, RED_A = 4, RED_B = 5, GREEN_A = 6, GREEN_B = 7;

bool cyclops_beaten() { return hero_state.story_stage >= 5; }
bool in_the_forest() { return current_scene == SCENE_NORTH_FOREST; }
bool omniclops_beaten() { return hero_state.story_stage >= 8; }

template <int byte>
bool plate_down() { return hero_state.puzzle_flags[byte] == 1; }
template <int byte>
bool plate_up() { return hero_state.puzzle_flags[byte] == 0; }

// The hero stands where room 49's chest answers A.
bool at_the_chest()
{
    const Sprite* hero = hero_state.field_sprite;
    return current_room == 49 && hero->x >= 20.0f && hero->x <= 82.0f && hero->y >= 0.0f && hero->y <= 285.0f;
}
// The scroll has been shown for more than a second: A closes it.
bool scroll_read()
{
    return scroll_dialog_open == 1 && scroll_dialog_timer.started == 1 &&
           scroll_dialog_timer.now - scroll_dialog_timer.start >= 1100.0f;
}
bool scroll_taken() { return hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] == 1 && hero_state.input_blocked == 0; }

// Rooms are crossed along their lowest free line, under the lowest line
// their monsters chase along: most of them then only meet the hero when
// their patrol brings them near. Rooms 19, 21, 25 and 26 slope up on their
// left, where their way out is.
constexpr float LOW = 398.0f;
constexpr float MID = 330.0f;
float lane(int room)
{
    switch (room) {
    case 19:
    case 21:
    case 25:
    case 26: return MID;
    default: return LOW;
    }
}
constexpr float OFF_LEFT = -60.0f;
constexpr float OFF_RIGHT = 660.0f;
constexpr float OFF_TOP = -80.0f;
constexpr float OFF_BOTTOM = 500.0f;

std::vector<PlayStep> steps;

void go(int room, float x, float y) { steps.push_back(play_go(room, x, y)); }
void cross(int room, float x, float y, int next) { steps.push_back(play_cross(room, x, y, next)); }
void toward(int room, float x, float y, PlayTest until) { steps.push_back(play_toward(room, x, y, until)); }

// Along the middle out by the left or the right edge.
void left(int room, int next) { cross(room, OFF_LEFT, lane(room), next); }
void right(int room, int next) { cross(room, OFF_RIGHT, lane(room), next); }

// Room 3, the crossing, from wherever the hero came in, to each of its ways.
void crossing_middle() { go(3, 283.0f, lane(3)); }
void crossing_to_left() { crossing_middle(); left(3, 31); }
void crossing_to_right() { crossing_middle(); right(3, 4); }
void crossing_to_upper_left() { crossing_middle(); go(3, 160.0f, 300.0f); cross(3, 160.0f, OFF_TOP, 25); }
void crossing_to_spring() { crossing_middle(); cross(3, 283.0f, OFF_BOTTOM, 2); }
void crossing_to_green_door() { crossing_middle(); cross(3, 275.0f, 40.0f, 44); }

// The spring room heals, then its top doorway leads back to the crossing.
void spring_and_back()
{
    go(2, 194.0f, 166.0f);
    cross(2, 282.0f, 40.0f, 3);
}
void spring_and_back_from_crossing()
{
    crossing_to_spring();
    spring_and_back();
}

// A plate in the upper zone of a dead-end room entered from below (rooms
// 9, 18, 24, 30, 37 and 42): up onto it until it has turned, and back down
// the way in.
template <int byte, bool down>
void upper_plate(int room, float door_x, float leave_y, int back)
{
    go(room, door_x, 300.0f);
    toward(room, 292.0f, 20.0f, down ? plate_down<byte> : plate_up<byte>);
    go(room, door_x, 300.0f);
    cross(room, door_x, leave_y, back);
}

// A plate in the middle zone of rooms 21 and 26, entered from the right.
template <int byte, bool down>
void middle_plate(int room, int back)
{
    go(room, 560.0f, 300.0f);
    go(room, 293.0f, 300.0f);
    toward(room, 293.0f, 104.0f, down ? plate_down<byte> : plate_up<byte>);
    go(room, 293.0f, 300.0f);
    right(room, back);
}

// Room 25 from room 3 (its lower left) to room 26, and back from room 26
// to room 3 or to room 27 (its lower right).
// Room 25's lower middle is a block: the hero keeps above it between its
// two ways down.
void room25_to_26() { go(25, 160.0f, 300.0f); left(25, 26); }
void room25_to_3() { go(25, 160.0f, 300.0f); cross(25, 160.0f, OFF_BOTTOM, 3); }
void room25_to_27() { go(25, 160.0f, 300.0f); go(25, 334.0f, 300.0f); cross(25, 334.0f, OFF_BOTTOM, 27); }
void room25_from_27() { go(25, 334.0f, 300.0f); }
void room27_up_to_25() { go(27, 334.0f, 200.0f); cross(27, 334.0f, OFF_TOP, 25); room25_from_27(); }

// The purple door's way from room 5 (rooms 5 and 32 share their walls).
void corridor_up_door(int room, int next) { go(room, 283.0f, lane(room)); go(room, 283.0f, 150.0f); cross(room, 283.0f, 40.0f, next); }
// A door room: through its door when it stands open.
void through_door(int room, int next) { go(room, 275.0f, 250.0f); cross(room, 275.0f, 40.0f, next); }
// A door room from its door back down to the corridor below it.
void door_room_down(int room, int next) { go(room, 275.0f, 250.0f); cross(room, 275.0f, OFF_BOTTOM, next); }

// Room 11 up its narrow passage into room 19, and room 19 down it again.
void room11_up() { go(11, 85.0f, lane(11)); cross(11, 85.0f, OFF_TOP, 19); }
void room19_down() { go(19, 85.0f, 300.0f); cross(19, 85.0f, OFF_BOTTOM, 11); go(11, 85.0f, lane(11)); }
// Room 19 to its neighbours and back.
// Room 19's lower middle is a block like room 25's.
void room19_to_21() { go(19, 85.0f, 300.0f); left(19, 21); }
void room19_to_20() { go(19, 85.0f, 300.0f); go(19, 334.0f, 300.0f); cross(19, 334.0f, OFF_BOTTOM, 20); }
void room20_up() { go(20, 334.0f, 200.0f); cross(20, 334.0f, OFF_TOP, 19); go(19, 334.0f, 300.0f); }
// Rooms 23 and 29 up into their plate rooms, and the dry corridors across.
void dry_up(int room, int next) { go(room, 248.0f, lane(room)); go(room, 248.0f, 200.0f); cross(room, 248.0f, OFF_TOP, next); }
void dry_from_top(int room) { go(room, 248.0f, 200.0f); go(room, 248.0f, lane(room)); }

// From the crossing to room 11 and back.
void crossing_to_11() { crossing_to_right(); right(4, 5); right(5, 10); right(10, 11); }
void room11_to_crossing() { left(11, 10); left(10, 5); left(5, 4); left(4, 3); }

// Out to purple plate A (room 24) from room 11 and back to room 19.
template <bool down>
void purple_a()
{
    room19_to_20();
    go(20, 334.0f, lane(20));
    right(20, 22);
    right(22, 23);
    dry_up(23, 24);
    upper_plate<PURPLE_A, down>(24, 248.0f, OFF_BOTTOM, 23);
    dry_from_top(23);
    left(23, 22);
    left(22, 20);
    room20_up();
}

// From room 11 to the gold door's room and through it to red plate A, then
// back to room 13's door way.
template <bool down>
void red_a()
{
    right(11, 12);
    right(12, 13);
    corridor_up_door(13, 15);
    through_door(15, 18);
    upper_plate<RED_A, down>(18, 283.0f, OFF_BOTTOM, 15);
    door_room_down(15, 13);
}

// Room 25 down to room 27, along to room 29 and up to red plate B, back.
template <bool down>
void red_b()
{
    room25_to_27();
    go(27, 334.0f, lane(27));
    right(27, 28);
    right(28, 29);
    dry_up(29, 30);
    upper_plate<RED_B, down>(30, 248.0f, OFF_BOTTOM, 29);
    dry_from_top(29);
    left(29, 28);
    left(28, 27);
}

void puzzle(Route* route)
{
    steps.clear();
    // Purple plate B.
    crossing_to_upper_left();
    room25_to_26();
    middle_plate<PURPLE_B, true>(26, 25);
    room25_to_3();
    spring_and_back_from_crossing();
    // Round by room 11 to gold plate B and purple plate A, then through the
    // purple door to gold plate A.
    crossing_to_11();
    room11_up();
    room19_to_21();
    middle_plate<GOLD_B, true>(21, 19);
    purple_a<true>();
    room19_down();
    left(11, 10);
    left(10, 5);
    corridor_up_door(5, 6);
    through_door(6, 9);
    upper_plate<GOLD_A, true>(9, 283.0f, OFF_BOTTOM, 6);
    door_room_down(6, 5);
    left(5, 4);
    left(4, 3);
    spring_and_back_from_crossing();
    // Purple plate A up again; then, healed, the gold door to red plate A.
    crossing_to_11();
    room11_up();
    purple_a<false>();
    room19_down();
    room11_to_crossing();
    spring_and_back_from_crossing();
    crossing_to_11();
    red_a<true>();
    left(13, 12);
    left(12, 11);
    room11_to_crossing();
    spring_and_back_from_crossing();
    // Purple plate B up again, red plate B and green plate B down.
    crossing_to_upper_left();
    room25_to_26();
    middle_plate<PURPLE_B, false>(26, 25);
    red_b<true>();
    left(27, 39);
    left(39, 40);
    go(40, 334.0f, 200.0f);
    cross(40, 334.0f, OFF_TOP, 42);
    upper_plate<GREEN_B, true>(42, 334.0f, OFF_BOTTOM, 40);
    go(40, 334.0f, lane(40));
    right(40, 39);
    right(39, 27);
    room27_up_to_25();
    room25_to_3();
    spring_and_back_from_crossing();
    // The red door to green plate A.
    crossing_to_left();
    left(31, 32);
    corridor_up_door(32, 33);
    through_door(33, 37);
    upper_plate<GREEN_A, true>(37, 283.0f, OFF_BOTTOM, 33);
    door_room_down(33, 32);
    right(32, 31);
    right(31, 3);
    spring_and_back_from_crossing();
    // Red plate B and red plate A up again.
    crossing_to_upper_left();
    red_b<false>();
    room27_up_to_25();
    room25_to_3();
    spring_and_back_from_crossing();
    crossing_to_11();
    red_a<false>();
    left(13, 12);
    left(12, 11);
    room11_to_crossing();
    add(route, play_in(SD, steps));
}

// Healed at the spring, through the green door to the Omniclops, on to the
// chest of room 49 and its scroll, and all the way back out through the
// crossing, the spring room and the hall to the north forest.
void last_rooms(Route* route)
{
    steps.clear();
    spring_and_back_from_crossing();
    crossing_to_green_door();
    through_door(44, 45);
    go(45, 283.0f, lane(45));
    left(45, 46);
    toward(46, 100.0f, MID, omniclops_beaten);
    left(46, 47);
    left(47, 48);
    left(48, 49);
    go(49, 200.0f, lane(49));
    toward(49, 70.0f, 280.0f, at_the_chest);
    steps.push_back(play_key("A"));
    steps.push_back(play_wait(scroll_read));
    steps.push_back(play_key("A"));
    steps.push_back(play_wait(scroll_taken));
    go(49, 200.0f, lane(49));
    right(49, 48);
    right(48, 47);
    right(47, 46);
    right(46, 45);
    go(45, 283.0f, lane(45));
    cross(45, 283.0f, OFF_BOTTOM, 44);
    door_room_down(44, 3);
    crossing_to_spring();
    go(2, 260.0f, 300.0f);
    cross(2, 260.0f, OFF_BOTTOM, 1);
    go(1, 283.0f, 200.0f);
    toward(1, 283.0f, OFF_BOTTOM, in_the_forest);
    add(route, play_in(SD, steps));
}

} // namespace

void second_dungeon_route(Route* route)
{
    add(route, {play_scene(SD, 1)});
    // Up the hall to the cyclops, then through the top doorway into the spring room.
    add(route, play_in(SD, {
        play_toward(1, 283.0f, 100.0f, cyclops_beaten),
        play_cross(1, 262.0f, 60.0f, 2),
        play_go(2, 194.0f, 166.0f),
        play_toward(2, 282.0f, 40.0f, in_the_forest),
    }));
    // Kalix waits at the gate and sends the hero back into the dungeon's crossing.
    add(route, {play_scene(SD, 3)});
    puzzle(route);
    last_rooms(route);
    // Back in the north forest by the cave gate, standing still.
    add(route, {play_scene(SCENE_NORTH_FOREST, 15), play_hold("", 20)});
}
