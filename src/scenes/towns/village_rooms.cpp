#include "scenes/towns/village_rooms.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/village_people.h"
#include "scenes/towns/village_scene.h"
#include "scenes/towns/village_shops.h"
#include "ui/menu_common.h"

#include <iterator>

// What the scene's frame is to do after a room's part. An exit ends the part
// of the room it leaves: that room's remaining tests and pictures no longer
// apply to a hero standing in another room.
enum VillageRoomResult : int {
    ROOM_GOES_ON = 0,     // the frame goes on in this room
    ROOM_CHANGED = 1,     // an exit wrote another room: the frame goes on with it
    ROOM_LEFT_SCENE = 2,  // the scene was left: the call ends at once
};

// An exit that keeps this coordinate of the hero.
constexpr float KEEP = -99999.0f;

static void village_room_enter(int32_t room, float x, float y);

// ---------------------------------------------------------------------------
// Walls

// How a wall moves a hero found inside it.
enum WallEffect : uint8_t {
    WALL_UNDO,        // his last move taken back
    WALL_UNDO_X,      // his last step across taken back, out of the side the wall stands on
    WALL_UNDO_Y,      // his last step up or down taken back, out of the side the wall stands on
    WALL_PUSH,        // moved by (dx, dy)
    WALL_WALK_PUSH,   // moved by his walk speed + 0.5 in the directions of dx and dy
    WALL_STAIRS,      // room 4's stairs: a move left taken back, and moved down by his last vertical step
    WALL_SPLIT,       // pushed dx to the right from x = split on, to the left below it
};

// Bounds that are strict rather than inclusive.
enum WallOpen : uint8_t {
    OPEN_NONE = 0,
    OPEN_X_MIN = 1,   // x > x_min
    OPEN_X_MAX = 2,   // x < x_max
    OPEN_Y_MAX = 4,   // y < y_max
};

constexpr float LOW = -1.0e9f;   // no bound on that side
constexpr float HIGH = 1.0e9f;

struct VillageWall {
    float x_min, x_max, y_min, y_max;
    uint8_t open;
    WallEffect effect;
    float dx, dy;
    float split;
};

static constexpr VillageWall square_walls[] = {
    {77, 338, LOW, 180, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {-10, 77, LOW, 155, OPEN_X_MAX, WALL_WALK_PUSH, -1, 1, 0},
    {LOW, HIGH, LOW, 74.5f, OPEN_NONE, WALL_PUSH, 0, 5.5f, 0},
    {374, HIGH, LOW, 160, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {LOW, HIGH, 385, HIGH, OPEN_NONE, WALL_UNDO_Y, 0, 0, 0},
};

static constexpr VillageWall mountain_path_walls[] = {
    {LOW, HIGH, 281, HIGH, OPEN_NONE, WALL_UNDO_Y, 0, 0, 0},
    {LOW, 177, LOW, HIGH, OPEN_NONE, WALL_UNDO_X, 0, 0, 0},
    {177, 265, LOW, 218, OPEN_X_MIN, WALL_UNDO, 0, 0, 0},
    {311, HIGH, -75, 245, OPEN_NONE, WALL_UNDO, 0, 0, 0},
};

static constexpr VillageWall tavern_walls[] = {
    {96.5f, 302, 214, 241, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {96.5f, 302, 277, 304, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {LOW, 35, 367, HIGH, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {LOW, -10, LOW, HIGH, OPEN_NONE, WALL_PUSH, 5.5f, 0, 0},
    {LOW, HIGH, LOW, 32, OPEN_NONE, WALL_PUSH, 0, 5.5f, 0},
    {345, 535, LOW, 300, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {407, 486, LOW, 320, OPEN_NONE, WALL_PUSH, -5.5f, 5.5f, 0},
    {486, 535, LOW, 320, OPEN_X_MIN, WALL_PUSH, 5.5f, 5.5f, 0},
    {LOW, 255, LOW, 50, OPEN_NONE, WALL_PUSH, 5.5f, 5.5f, 0},
    {LOW, 72, LOW, 260, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {LOW, 200, LOW, 125, OPEN_NONE, WALL_STAIRS, 0, 0, 0},
    {533, HIGH, LOW, 297, OPEN_NONE, WALL_UNDO_Y, 0, 0, 0},
    {593, HIGH, LOW, HIGH, OPEN_NONE, WALL_UNDO_X, 0, 0, 0},
    {96, HIGH, 365, HIGH, OPEN_NONE, WALL_UNDO, 0, 0, 0},
};

static constexpr VillageWall house_walls[] = {
    {328, 418, 241, 304, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {441, HIGH, LOW, HIGH, OPEN_NONE, WALL_PUSH, -5.5f, 0, 0},
    {LOW, HIGH, LOW, 2.5f, OPEN_NONE, WALL_PUSH, 0, 5.5f, 0},
    {LOW, 117, LOW, HIGH, OPEN_NONE, WALL_PUSH, 5.5f, 0, 0},
    {LOW, 223, 367, HIGH, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {316, HIGH, 367, HIGH, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {20, 154, 11, 137, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {20, 154, 211, 355, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {253, 480, 142, 227, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {348, 480, 79, 124, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {348, 480, 20.5f, 61, OPEN_NONE, WALL_UNDO, 0, 0, 0},
};

// The first is the east edge, which the room tests with its edges.
static constexpr VillageWall east_walls[] = {
    {522, HIGH, LOW, HIGH, OPEN_NONE, WALL_PUSH, -5.5f, 0, 0},
    {LOW, 383, LOW, 178, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {439, HIGH, 119.5f, 178, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {503, HIGH, LOW, 178, OPEN_Y_MAX, WALL_PUSH, -5.5f, 0, 0},
    {LOW, 276, 385, HIGH, OPEN_NONE, WALL_PUSH, 5.5f, -5.5f, 0},
    {504, HIGH, 262, HIGH, OPEN_NONE, WALL_UNDO, 0, 0, 0},
};

static constexpr VillageWall master_house_walls[] = {
    {338, 429, 41.5f, 82, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {400, HIGH, 82, 108, OPEN_NONE, WALL_PUSH, -5.5f, 5.5f, 0},
    {429, HIGH, LOW, HIGH, OPEN_NONE, WALL_PUSH, -5.5f, 0, 0},
    {LOW, HIGH, LOW, 6, OPEN_NONE, WALL_PUSH, 0, 5.5f, 0},
    {LOW, 156, 6, 123, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {LOW, 225, 370, HIGH, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {313, HIGH, 370, HIGH, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {LOW, 116.5f, LOW, HIGH, OPEN_NONE, WALL_PUSH, 5.5f, 0, 0},
    {230, HIGH, 258, 289, OPEN_NONE, WALL_UNDO, 0, 0, 0},
    {230, 250, 258, 319, OPEN_NONE, WALL_SPLIT, 5.5f, 0, 240},
    {166, 199, 217, 312, OPEN_NONE, WALL_SPLIT, 5.5f, 0, 175},
    {166, 500, 151, 230, OPEN_NONE, WALL_UNDO, 0, 0, 0},
};

static bool wall_holds(const VillageWall& wall, float x, float y)
{
    const bool x_low = wall.open & OPEN_X_MIN ? x > wall.x_min : x >= wall.x_min;
    const bool x_high = wall.open & OPEN_X_MAX ? x < wall.x_max : x <= wall.x_max;
    const bool y_high = wall.open & OPEN_Y_MAX ? y < wall.y_max : y <= wall.y_max;
    return x_low && x_high && y >= wall.y_min && y_high;
}

// Whether something held him as the pass began: he takes no step on it, not
// even once his menu has closed in it.
static bool held_as_pass_began;

// Each wall sees the position as the ones before it left it. A hero held as
// the pass began took no step, nor did one whose menu opened before his step:
// none of them moves him. A talk opens only after his step, which they still
// take back.
template <size_t N>
static void walls_apply(const VillageWall (&walls)[N])
{
    if (held_as_pass_began || hero_held_but_for_talk(&hero_state))
        return;
    Sprite* hero = &hero_sprite;
    const float dx = hero_state.hero_dx;
    const float dy = hero_state.hero_dy;
    for (const VillageWall& wall : walls) {
        if (!wall_holds(wall, hero->x, hero->y))
            continue;
        const float walk_push = hero->game_floats[HERO_FIELD_FLOAT_WALK_SPEED] + 0.5f;
        switch (wall.effect) {
        case WALL_UNDO:
            hero->x -= dx;
            hero->y -= dy;
            break;
        // A step remembered from walking the other way must not carry him
        // on through a wall that stands on one side.
        case WALL_UNDO_X:
            hero->x += wall.x_max >= HIGH ? -std::fabs(dx) : std::fabs(dx);
            break;
        case WALL_UNDO_Y:
            hero->y += wall.y_max >= HIGH ? -std::fabs(dy) : std::fabs(dy);
            break;
        case WALL_PUSH:
            hero->x += wall.dx;
            hero->y += wall.dy;
            break;
        case WALL_WALK_PUSH:
            hero->x += wall.dx * walk_push;
            hero->y += wall.dy * walk_push;
            break;
        case WALL_STAIRS:
            if (dx < 0.0f)
                hero->x -= dx;
            hero->y += dy < 0.0f ? -dy : dy;
            break;
        case WALL_SPLIT:
            hero->x += hero->x >= wall.split ? wall.dx : -wall.dx;
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Doors

struct VillageDoor {
    Sprite* closed;
    Sprite* open;
    float x, y;                       // where its Sprites stand
    uint8_t* flag;                    // shows open
    uint8_t* sound_state;
    float box_x_min, box_x_max, box_y_max;   // a walker in here opens it
    float enter_y;                    // while open, a hero at this y or above goes in
    int32_t room;                     // and comes out there
    float room_x, room_y;
};

static constexpr VillageDoor tavern_door = {
    &tavern_door_closed_sprite, &tavern_door_open_sprite, 35, 152, &tavern_door_open, &tavern_door_sound_state,
    10, 64, 178, 160, VILLAGE_TAVERN, 58.5f, 362.5f,
};
static constexpr VillageDoor house_door = {
    &house_door_closed_sprite, &house_door_open_sprite, 514, 151, &house_door_open, &house_door_sound_state,
    480, 540, 180, 170, VILLAGE_HOUSE, 261, 367,
};
static constexpr VillageDoor master_door = {
    &house_door_closed_sprite, &house_door_open_sprite, 66, 170, &house_door_open, &house_door_sound_state,
    40, 100, 195, 187, VILLAGE_MASTER_HOUSE, 279, 366,
};

static bool door_box_holds(const VillageDoor& door, const Sprite* walker)
{
    return walker->x >= door.box_x_min && walker->x <= door.box_x_max && walker->y <= door.box_y_max;
}

// The door opens or closes from its box; its sound is heard once each way,
// unless it was still playing. True when the hero goes through it.
static bool door_pass(const VillageDoor& door, bool father_opens)
{
    *door.flag = door_box_holds(door, &hero_sprite) || father_opens;
    uint8_t& state = *door.sound_state;
    if (!sound_is_playing(snd_door) && state != *door.flag) {
        sound_play(snd_door, 0);
        state = *door.flag;
    }
    if (*door.flag != 1 || hero_sprite.y > door.enter_y)
        return false;
    village_room_enter(door.room, door.room_x, door.room_y);
    return true;
}

static void door_draw(const VillageDoor& door)
{
    sprite_draw_at(*door.flag ? door.open : door.closed, door.x, door.y);
}

// ---------------------------------------------------------------------------
// Rooms

// Writes the room and places the hero.
static void village_room_enter(int32_t room, float x, float y)
{
    current_room = room;
    if (x != KEEP)
        hero_sprite.x = x;
    if (y != KEEP)
        hero_sprite.y = y;
}

static void fire_draw(float x, float y)
{
    village_fire_sprite.x = x;
    village_fire_sprite.y = y;
    sprite_animate(&village_fire_sprite);
    sprite_draw_scaled(&village_fire_sprite, 32, 34, back_surface);
}

// Played once whenever it has ended.
static void fire_sound_keep()
{
    if (!sound_is_playing(snd_village_fire))
        sound_play(snd_village_fire, 0);
}

static const float east_entry_y_min = 178.5f;

static VillageBound square_bounds()
{
    walls_apply(square_walls);
    if (door_pass(tavern_door, false))
        return BOUND_ROOM;
    if (door_pass(house_door, door_box_holds(house_door, &village_father_sprite)))
        return BOUND_ROOM;
    if (hero_sprite.x >= 600.0f) {
        village_room_enter(VILLAGE_EAST, 10.5f, KEEP);
        // Not inside the east part's house wall, which reaches down to y 178.
        if (hero_sprite.y < east_entry_y_min)
            hero_sprite.y = east_entry_y_min;
        return BOUND_ROOM;
    }
    // The west edge leaves the scene at the end of the frame.
    return BOUND_STAY;
}

static VillageRoomResult square_before(VillageBound bound)
{
    if (bound == BOUND_ROOM)
        return ROOM_CHANGED;
    bitmap_draw_to_back(&square_image, 0);
    village_adventurer_show();
    door_draw(tavern_door);
    door_draw(house_door);
    village_save_icon_show();
    return ROOM_GOES_ON;
}

static VillageBound mountain_path_bounds()
{
    if (hero_sprite.x >= 600.0f) {
        village_room_enter(VILLAGE_SQUARE, 0.0f, KEEP);
        return BOUND_ROOM;
    }
    walls_apply(mountain_path_walls);
    if (hero_sprite.y <= -6.0f)
        return BOUND_MOUNTAIN;
    return BOUND_STAY;
}

static VillageRoomResult mountain_path_before(VillageBound bound)
{
    sound_stop(village_music);
    if (village_wind_counter == 0 && !sound_is_playing(snd_wind))
        sound_play(snd_wind, 0);
    village_wind_counter = (village_wind_counter + 1) % 100;
    bitmap_scroll(&sky_image, 1, 0);
    bitmap_draw_to_back(&sky_image, 0);
    bitmap_draw_to_back(&mountain_view_image, 1);

    switch (bound) {
    case BOUND_ROOM:
        sound_stop(snd_wind);
        return ROOM_CHANGED;
    case BOUND_MOUNTAIN:
        village_leave();
        current_scene = SCENE_MOUNTAIN;
        current_room = 1;
        return ROOM_LEFT_SCENE;
    default:
        return ROOM_GOES_ON;
    }
}

// Room 4's tables and chairs: behind the hero when their y is below his.
struct Furniture {
    Sprite* sprite;
    float x, y;
};

static constexpr Furniture tavern_furniture[] = {
    {&table_sprite, 180, 222},
    {&table_sprite, 180, 282},
    {&chair_sprite, 105, 232},
    {&chair_sprite, 255, 232},
    {&chair_sprite, 105, 292},
    {&chair_sprite, 255, 292},
};

static void tavern_furniture_draw(bool front)
{
    const int hero_y = int(hero_sprite.y);
    for (const Furniture& piece : tavern_furniture)
        if ((float(hero_y) > piece.y) != front)
            sprite_draw_at(piece.sprite, piece.x, piece.y);
}

static VillageBound tavern_bounds()
{
    walls_apply(tavern_walls);
    if (hero_sprite.y >= 425.0f) {
        village_room_enter(VILLAGE_SQUARE, 45.0f, 169.0f);
        return BOUND_ROOM;
    }
    return BOUND_STAY;
}

static VillageRoomResult tavern_before(VillageBound bound)
{
    if (bound == BOUND_ROOM)
        return ROOM_CHANGED;
    bitmap_draw_to_back(&tavern_image, 1);
    fire_draw(305.0f, 55.0f);
    fire_sound_keep();
    village_sellers_show();
    tavern_furniture_draw(false);
    village_odd_man_pass(0);
    village_tavern_keeper_show();
    return ROOM_GOES_ON;
}

static void tavern_front()
{
    bitmap_draw_to_back(&tavern_cover_image, 1);
    tavern_furniture_draw(true);
    village_odd_man_pass(1);
}

// Room 5: the chairs and the table at the father's place, with the father at
// the upper chair.
static const float house_upper_chair_y = 250.0f;
static const float house_table_y = 272.0f;
static const float house_lower_chair_y = 300.0f;

static VillageBound house_bounds()
{
    if (hero_sprite.y >= 398.0f) {
        village_room_enter(VILLAGE_SQUARE, 521.5f, 173.5f);
        return BOUND_ROOM;
    }
    walls_apply(house_walls);
    return BOUND_STAY;
}

static VillageRoomResult house_before(VillageBound bound)
{
    fire_sound_keep();
    if (bound == BOUND_ROOM)
        return ROOM_CHANGED;
    bitmap_draw_to_back(&house_image, 1);
    village_father_update();
    fire_draw(148.0f, 28.5f);
    const float y = hero_sprite.y;
    if (y >= house_upper_chair_y) {
        sprite_draw_at(&chair_sprite, 354.0f, house_upper_chair_y);
        village_father_draw(0);
    }
    if (y >= house_table_y)
        sprite_draw_at(&table_sprite, 352.0f, house_table_y);
    if (y >= house_lower_chair_y)
        sprite_draw_at(&chair_sprite, 354.0f, house_lower_chair_y);
    return ROOM_GOES_ON;
}

static void house_front()
{
    const float y = hero_sprite.y;
    if (y < house_upper_chair_y) {
        sprite_draw_at(&chair_sprite, 354.0f, house_upper_chair_y);
        village_father_draw(1);
    }
    if (y < house_table_y)
        sprite_draw_at(&table_sprite, 352.0f, house_table_y);
    if (y < house_lower_chair_y)
        sprite_draw_at(&chair_sprite, 354.0f, house_lower_chair_y);
    bitmap_draw_to_back(&house_cover_image, 1);
}

// Leaving by one of the east part's forest edges.
static VillageRoomResult east_scene_exit(int32_t scene, float x, float y)
{
    village_leave();
    current_scene = scene;
    current_room = 1;
    village_room_enter(1, x, y);
    previous_room = 0;
    return ROOM_LEFT_SCENE;
}

static const float tree_x = 420.0f;
static const float tree_ys[] = {-180.0f, -100.0f, -40.0f, 107.0f, 240.0f};

static const float square_entry_y_max = 384.5f;

static VillageBound east_bounds()
{
    if (hero_sprite.y >= 440.0f)
        return BOUND_SOUTH_FOREST;
    if (hero_sprite.y <= -50.0f)
        return BOUND_NORTH_FOREST;
    if (hero_sprite.x <= -11.0f) {
        village_room_enter(VILLAGE_SQUARE, 570.0f, KEEP);
        // Not inside the square's bottom wall, which starts at y 385.
        if (hero_sprite.y > square_entry_y_max)
            hero_sprite.y = square_entry_y_max;
        return BOUND_ROOM;
    }
    walls_apply(east_walls);
    return BOUND_STAY;
}

static VillageRoomResult east_before(VillageBound bound)
{
    switch (bound) {
    case BOUND_SOUTH_FOREST:
        return east_scene_exit(SCENE_SOUTH_FOREST, 291.5f, -32.0f);
    case BOUND_NORTH_FOREST:
        return east_scene_exit(SCENE_NORTH_FOREST, KEEP, 440.0f);
    case BOUND_ROOM:
        return ROOM_CHANGED;
    default:
        break;
    }
    bitmap_draw_to_back(&east_image, 1);
    village_item_seller_show();
    sprite_draw_at(&tent_sprite, 147.0f, 40.0f);
    // The door shows what the last frame's test found.
    door_draw(master_door);
    if (bound != BOUND_HELD && door_pass(master_door, false))
        return ROOM_CHANGED;
    return ROOM_GOES_ON;
}

static VillageBound master_house_bounds()
{
    if (hero_sprite.y >= 398.0f) {
        village_room_enter(VILLAGE_EAST, 68.5f, 195.0f);
        return BOUND_ROOM;
    }
    return BOUND_STAY;
}

static VillageRoomResult master_house_before(VillageBound bound)
{
    if (bound == BOUND_ROOM)
        return ROOM_CHANGED;
    bitmap_draw_to_back(&master_house_image, 1);
    fire_draw(280.0f, 28.5f);
    village_zeto_show();
    return ROOM_GOES_ON;
}

// The rooms' parts in room order. Each is tested anew after the ones before
// it, so an exit into a later room (the square's doors and east edge, the
// master's door) draws that room in the same frame, while an exit back into
// an earlier room leaves it to the next frame: that is why the master's door
// shows closed on the first frame after leaving his house.
struct VillageRoomPart {
    int32_t room;
    VillageBound (*bounds)();
    VillageRoomResult (*before)(VillageBound bound);
};

static constexpr VillageRoomPart room_parts[] = {
    {VILLAGE_SQUARE, square_bounds, square_before},
    {VILLAGE_MOUNTAIN_PATH, mountain_path_bounds, mountain_path_before},
    {VILLAGE_TAVERN, tavern_bounds, tavern_before},
    {VILLAGE_HOUSE, house_bounds, house_before},
    {VILLAGE_EAST, east_bounds, east_before},
    {VILLAGE_MASTER_HOUSE, master_house_bounds, master_house_before},
};

bool village_room_before()
{
    held_as_pass_began = hero_held(&hero_state);
    for (const VillageRoomPart& part : room_parts) {
        if (current_room != part.room)
            continue;
        // The rooms' walls and ways out are tested before his keys are
        // read: one that opened something on the step that brought him here
        // keeps him in the room until it is closed.
        const VillageBound bound = held_as_pass_began ? BOUND_HELD : part.bounds();
        if (part.before(bound) == ROOM_LEFT_SCENE)
            return true;
    }
    return false;
}

void village_room_front()
{
    if (current_room == VILLAGE_HOUSE)
        house_front();
    if (current_room == VILLAGE_TAVERN)
        tavern_front();
}

// Room 7's fireplace is heard near the hearth only.
static bool master_fire_heard()
{
    const float x = hero_sprite.x;
    const float y = hero_sprite.y;
    return (x <= 163.5f && y >= 208.0f && y <= 312.0f) || (x >= -10.0f && y < 208.0f);
}

bool village_room_after_hero()
{
    if (current_room == VILLAGE_MASTER_HOUSE) {
        if (master_fire_heard())
            fire_sound_keep();
        else
            sound_stop(snd_village_fire);
        bitmap_draw_to_back(&master_house_cover_image, 1);
    }
    if (current_room == VILLAGE_EAST) {
        sprite_draw(&roof_sprites[0], back_surface);
        village_item_seller_zone();
        for (float y : tree_ys)
            sprite_draw_at(&village_tree_sprite, tree_x, y);
        village_signpost_test();
    }
    if (current_room == VILLAGE_SQUARE) {
        sprite_draw(&roof_sprites[0], back_surface);
        sprite_draw(&roof_sprites[1], back_surface);
        if (village_save_icon_touch())
            return true;
    }
    return false;
}

void village_room_dialogues()
{
    switch (current_room) {
    case VILLAGE_SQUARE:
        village_adventurer_talk();
        break;
    case VILLAGE_TAVERN:
        village_equipment_update();
        village_tavern_keeper_talk();
        village_odd_man_talk();
        village_weapon_seller_talk();
        village_armour_seller_talk();
        village_stairs_notice();
        break;
    case VILLAGE_HOUSE:
        village_father_talk();
        break;
    case VILLAGE_EAST:
        village_item_seller_talk();
        break;
    case VILLAGE_MASTER_HOUSE:
        village_master_house_walls();
        village_zeto_talk();
        break;
    default:
        break;
    }
}

VillageBound village_room_bounds()
{
    for (const VillageRoomPart& part : room_parts)
        if (current_room == part.room)
            return part.bounds();
    return BOUND_STAY;
}

bool village_master_door_pass()
{
    return door_pass(master_door, false);
}

void village_master_house_walls()
{
    walls_apply(master_house_walls);
}
