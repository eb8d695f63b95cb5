/*
 * Scripts the opening walk of story stages -5 to -3, in which the hero and his father follow fixed
 * waypoint paths. village_walk_setup loads the first paths. village_walk_frame then moves the
 * father once his talk timer is full, draws him in the square, runs the talk timer or hands
 * control to the player, and starts stage -3 when the hero comes home with a pouch item. It then
 * steps the hero whenever the stage is -5 or -3. The paths, indices, walk_phase and father_room
 * are globals shared by these steps. At stage -4, village_walk_limits holds the hero inside the
 * square and east part and counts the notices to show.
 */
#include "scenes/towns/village_walk.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sprite.h"
#include "scenes/towns/village_people.h"
#include "scenes/towns/village_scene.h"

#include <cmath>

// path_set writes four points into the hero path, so WALK_PATH_POINTS must be at least four.
// Points past a loaded table keep their old values.
PatrolWaypoint hero_walk_path[WALK_PATH_POINTS];
PatrolWaypoint father_walk_path[WALK_PATH_POINTS];
// These are the index of the point each walker heads for. walk_step treats any index outside the
// array as "nothing to walk to".
int32_t hero_walk_index;
int32_t father_walk_index;
// walk_phase decides what hero_walk does when a point is reached.
int32_t walk_phase;
// The father's room: in the square he is drawn here, while in the house other code draws him.
int32_t father_room;
// Once this is nonzero, the father stays put.
int32_t father_walk_done;

struct WalkPoint {
    float x, y;
};

// Stage -5: home from the path, through the square's house door, up to the father.
static constexpr WalkPoint hero_walk_home[] = {{510.0f, 268.0f}, {515.0f, 167.0f}, {277.5f, 317.5f}, {377.5f, 317.5f}};
// In the house, to the father; walked again at stage -3.
static constexpr WalkPoint hero_walk_to_father[] = {{277.5f, 317.5f}, {377.5f, 317.5f}};
// The path ends at x -80, past the left edge.
static constexpr WalkPoint hero_walk_across_square[] = {{230.0f, 233.0f}, {-80.0f, 233.0f}};
// After the second point the father is moved to the square.
static constexpr WalkPoint father_walk_to_door[] = {{276.5f, 254.5f}, {276.5f, 415.0f}};
static constexpr WalkPoint father_walk_across_square[] = {{352.0f, 253.0f}, {-80.0f, 253.0f}};

static constexpr WalkPoint hero_start = {300.0f, 268.0f};
static constexpr WalkPoint father_in_square = {566.0f, 188.0f};
// The follow path's first point keeps the hero's current y, so its first leg is horizontal.
static const float hero_follow_x = 330.0f;
static constexpr WalkPoint hero_out_of_house = {245.0f, 430.0f};

static const float walk_reach = 5.0f;       // a point is reached within this distance
// Speeds are in pixels per frame.
static const float father_speed = 3.0f;
static const float hero_speed_house = 4.0f;
static const float hero_speed_square = 3.0f;

// Where the stage -4 notices hold the hero.
static const float square_west_limit = 10.0f;
static const float square_notice_x = 15.0f;
static const float east_north_limit = -20.0f;
static const float east_south_limit = 416.0f;

// The hero's standing frame for each walking row.
static const int hero_stand_frames[4] = {0, 5, 10, 15};

template <size_t N>
static void path_set(PatrolWaypoint* path, const WalkPoint (&points)[N])
{
    // Only the first N points are written.
    for (size_t i = 0; i < N; ++i) {
        path[i].x = points[i].x;
        path[i].y = points[i].y;
    }
}

void village_walk_setup()
{
    // The talk timer is zeroed so the father waits for his talk again.
    village_father_sprite.game_ints[FATHER_INT_WAIT_FRAMES] = 0;
    village_hero_place(hero_start.x, hero_start.y);
    path_set(hero_walk_path, hero_walk_home);
    path_set(father_walk_path, father_walk_to_door);
    father_room = VILLAGE_HOUSE;
    walk_phase = WALK_TO_FATHER;
    father_walk_done = 0;
    hero_walk_index = 0;
    father_walk_index = 0;
}

void village_walk_clear()
{
    // This zeroes both paths, both indices and father_room, and sets the phase back to
    // WALK_TO_FATHER.
    for (int i = 0; i < WALK_PATH_POINTS; ++i) {
        hero_walk_path[i].x = hero_walk_path[i].y = 0.0f;
        father_walk_path[i].x = father_walk_path[i].y = 0.0f;
    }
    father_walk_done = 0;
    hero_walk_index = 0;
    father_walk_index = 0;
    father_room = 0;
    walk_phase = WALK_TO_FATHER;
}

// A step towards the point: the step's two parts, or false when the point is
// within reach (or there is no such point).
static bool walk_step(const Sprite* walker, const PatrolWaypoint* path, int32_t index, float speed, float* sx,
                      float* sy)
{
    if (index < 0 || index >= WALK_PATH_POINTS)
        return false;
    const float dx = path[index].x - walker->x;
    const float dy = path[index].y - walker->y;
    // The step is the unit direction times speed. For example, dx 30 and dy 40 give d 50, and
    // speed 3 gives a step of (1.8, 2.4).
    const float d = std::sqrt(dx * dx + dy * dy);
    // A walker on his point has no direction to go.
    if (d <= walk_reach)
        return false;
    *sx = speed * dx / d;
    *sy = speed * dy / d;
    return true;
}

// The row a step shows: straight moves only; a diagonal keeps the row it had.
static void walk_row(Sprite* walker, float sx, float sy, int right, int left, int up, int down)
{
    int row = -1;
    // int(fabs) truncates, so any part below 1 counts as zero. A step of (2.9, 0.7) shows the
    // right row. When both parts are below 1 the vertical tests run last and win: (0.8, -0.6)
    // shows up.
    if (sx > 0.0f && int(std::fabs(sy)) == 0)
        row = right;
    else if (sx < 0.0f && int(std::fabs(sy)) == 0)
        row = left;
    if (sy < 0.0f && int(std::fabs(sx)) == 0)
        row = up;
    else if (sy > 0.0f && int(std::fabs(sx)) == 0)
        row = down;
    if (row >= 0 && walker->animation != row)
        sprite_set_animation(walker, row);
}

static void father_walk()
{
    Sprite* father = &village_father_sprite;
    // At the end of his walk he stays where he is.
    if (father_walk_done)
        return;
    float sx = 0.0f, sy = 0.0f;
    if (walk_step(father, father_walk_path, father_walk_index, father_speed, &sx, &sy)) {
        father->x += sx;
        father->y += sy;
        sprite_animate(father);
        walk_row(father, sx, sy, FATHER_WALK_RIGHT, FATHER_WALK_LEFT, FATHER_WALK_UP, FATHER_WALK_DOWN);
        return;
    }
    if (father_room == VILLAGE_HOUSE) {
        // At the house door he reappears below the square's door.
        if (++father_walk_index == 2) {
            father_room = VILLAGE_SQUARE;
            father->x = father_in_square.x;
            father->y = father_in_square.y;
            path_set(father_walk_path, father_walk_across_square);
            father_walk_index = 0;
        }
    } else if (father_room == VILLAGE_SQUARE) {
        if (++father_walk_index == 2)
            father_walk_done = 1;
    }
}

// The hero leaves the father's house behind him: to the father's points out.
static void hero_follow_out()
{
    // The hero first walks across to x 330 at his own height, then to the house exit.
    hero_walk_path[0].x = hero_follow_x;
    hero_walk_path[0].y = hero_sprite.y;
    hero_walk_path[1].x = hero_out_of_house.x;
    hero_walk_path[1].y = hero_out_of_house.y;
    hero_walk_index = 0;
}

static void hero_walk()
{
    Sprite* hero = &hero_sprite;
    // The hero slows to the father's speed once the father is in the square.
    const float speed = father_room == VILLAGE_SQUARE ? hero_speed_square : hero_speed_house;
    float sx = 0.0f, sy = 0.0f;
    if (walk_step(hero, hero_walk_path, hero_walk_index, speed, &sx, &sy)) {
        hero->x += sx;
        hero->y += sy;
        // A room change during a step means the hero has crossed a door.
        const bool room_changed = current_room != previous_room;
        if (hero_walk_index == 1) {
            // In stage -5 the door lies on the way to point 1. Crossing it jumps the index to 2,
            // the first house point.
            if (hero_state.story_stage == -5) {
                // Through the square's house door: on to the father.
                if (room_changed)
                    hero_walk_index = 2;
            } else if (walk_phase == WALK_IN_HOUSE && room_changed) {
                hero_walk_index = 0;
                walk_phase = WALK_OUT;
                // Leaving the house switches the hero to the square path, with phase WALK_OUT.
                path_set(hero_walk_path, hero_walk_across_square);
            }
        }
        sprite_animate(hero);
        walk_row(hero, sx, sy, HERO_ROW_WALK_RIGHT, HERO_ROW_WALK_LEFT, HERO_ROW_WALK_UP, HERO_ROW_WALK_DOWN);
        return;
    }

    switch (walk_phase) {
    case WALK_TO_FATHER:
        ++hero_walk_index;
        // Reaching the fourth home point ends stage -5 and opens the talk. In stage -3, reaching
        // the second house point holds the hero at point 1 with the talk open.
        if (hero_walk_index == 4 && hero_state.story_stage == -5) {
            walk_phase = WALK_TO_FATHER;
            hero_walk_index = 0;
            hero_state.story_stage = -4;
            hero_state.dialogue_open = 1;
        } else if (hero_walk_index == 2 && hero_state.story_stage == -3) {
            walk_phase = WALK_IN_HOUSE;
            hero_walk_index = 1;
            hero_state.dialogue_open = 1;
        }
        break;
    case WALK_IN_HOUSE:
        // The hero waits at the follow point until the father has left the house.
        if (father_room == VILLAGE_SQUARE)
            ++hero_walk_index;
        break;
    case WALK_OUT:
        // The index stops at 1, so the hero stays at the path's end.
        if (hero_walk_index < 1)
            ++hero_walk_index;
        break;
    default:
        break;
    }
    // An idle walking row shows its standing frame.
    if (hero->animation >= HERO_ROW_WALK_DOWN && hero->animation <= HERO_ROW_WALK_LEFT)
        hero->current_frame = hero_stand_frames[hero->animation];
}

void village_walk_frame()
{
    HeroState* hero = &hero_state;
    // This is a reference to the father's sprite int, so the talk timer lasts across frames.
    int32_t& wait = village_father_sprite.game_ints[FATHER_INT_WAIT_FRAMES];   // father_wait_frames

    // The father walks only in stage -3 after his talk timer is full.
    if (hero->story_stage == -3 && wait == FATHER_TALK_FRAMES)
        father_walk();

    // In the house room 5 draws him.
    if (current_room == father_room && father_room != VILLAGE_HOUSE && room_ready == 0 &&
        current_room == previous_room)
        sprite_draw(&village_father_sprite, back_surface);

    // While the stage -3 talk is open, the timer counts. When it is full, the talk closes and the
    // hero is sent out. Only at stage -4 or at 0 and above does the player steer.
    if (hero->dialogue_open == 1 && wait < FATHER_TALK_FRAMES && hero->story_stage == -3) {
        ++wait;
        if (wait == FATHER_TALK_FRAMES) {
            hero->dialogue_open = 0;
            hero_follow_out();
        }
    } else if (hero->story_stage >= 0 || hero->story_stage == -4) {
        hero_control(hero);
    }

    // Home with an item: the father's second talk begins.
    if (hero->pouch[0] != ITEM_NONE && hero->story_stage == -4) {
        if (current_room != VILLAGE_HOUSE)
            return;
        hero->story_stage = -3;
        path_set(hero_walk_path, hero_walk_to_father);
        walk_phase = WALK_TO_FATHER;
        hero_walk_index = 0;
        if (hero_sprite.animation != HERO_ROW_WALK_RIGHT)
            sprite_set_animation(&hero_sprite, HERO_ROW_WALK_RIGHT);
    }

    // Only stages -5 and -3 move the hero by script.
    if (hero->story_stage != -5 && hero->story_stage != -3)
        return;
    // A cuts the father's talk short.
    if (hero->dialogue_open == 1 && hero->story_stage == -3 && key_take(DIK_A)) {
        hero->dialogue_open = 0;
        hero_follow_out();
        // Filling the timer stops the count and lets the father start walking next frame.
        wait = FATHER_TALK_FRAMES;
    }
    hero_walk();
}

static void village_walk_notice()
{
    village_dialogue_box();
    village_speaker("Kiyoki:", &face_kiyoki_sprite, 5.0f, 260.0f);
    village_text(50, 375, TEXT_GREEN, "I must buy equipments and go back to my house.");
}

int village_walk_limits()
{
    if (hero_state.story_stage != -4)
        return 0;
    Sprite* hero = &hero_sprite;
    int notices = 0;
    if (current_room == VILLAGE_SQUARE) {
        // At x 10 or less the hero is pushed right by his walk speed plus 0.5. For example, x 9 at
        // speed 2 becomes 11.5, which is still within 15, so a notice is counted.
        if (hero->x <= square_west_limit)
            hero->x += hero->game_floats[HERO_FIELD_FLOAT_WALK_SPEED] + 0.5f;
        if (hero->x <= square_notice_x)
            ++notices;
    }
    if (current_room == VILLAGE_EAST && (hero->y <= east_north_limit || hero->y >= east_south_limit)) {
        // Leaving the east part's north or south band takes back that frame's vertical move.
        hero->y -= hero_state.hero_dy;
        ++notices;
    }
    return notices;
}

void village_walk_notices()
{
    // The same notice is drawn once for each counted limit.
    for (int notice = village_walk_limits(); notice > 0; --notice)
        village_walk_notice();
}
