/*
 * Runs the first dungeon's special rooms, the twenty listed in special_rooms, each frame: the
 * first frame a room is current it is set up, then every frame its picture and torches are drawn
 * by its layout, its events step, and the box walls of special_walls and the room's tests from
 * room_graph hold or move the hero. special_room_frame is the per-frame entry and keys everything
 * on current_room; special_room_tail draws the wall pieces, the hall's cover and columns and the
 * event layers at later stages of the same frame; special_room_leave frees what setup made. The
 * chamber and hall keep their scroll positions in file-scope structs that their setup functions
 * reset on each entry.
 */
#include "scenes/first_dungeon/special_rooms.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/events.h"

// The chamber's two statue pictures; each is drawn once on every one of the eight rows, sixteen
// draws a frame.
Sprite chamber_statue_sprites[2];
// The hall picture's x offset: set to HALL_OFFSET_EAST or HALL_OFFSET_WEST by hall_setup and moved
// by hall_move.
float corridor_offset;
// Drawn four times, once per column position, at the TAIL_COLUMNS stage.
Sprite columns_overlay_sprite;

namespace {

// Used as a box side so its comparison always passes, which turns a box into a band or half-plane.
constexpr float OPEN_MIN = -1e9f;   // a side of a wall box that is not bounded
constexpr float OPEN_MAX = 1e9f;

// A box that puts the hero back at his previous position whenever he is inside it.
constexpr SpecialWall back(int room, float x_min, float x_max, float y_min, float y_max)
{
    return {int8_t(room), WALL_BACK, x_min, x_max, y_min, y_max, WALL_ALWAYS, 0};
}
// A box that takes back the hero's last step (dx, dy) instead of restoring the previous position.
constexpr SpecialWall undo(int room, float x_min, float x_max, float y_min, float y_max)
{
    return {int8_t(room), WALL_UNDO, x_min, x_max, y_min, y_max, WALL_ALWAYS, 0};
}
// A door shut while its puzzle byte is 0.
constexpr SpecialWall door(int room, float x_min, float x_max, int flag)
{
    // Its y range is unbounded, so the whole strip between x_min and x_max is shut, and held_back
    // reads puzzle_flags[flag] through WALL_FLAG_CLEAR.
    return {int8_t(room), WALL_BACK, x_min, x_max, OPEN_MIN, OPEN_MAX, WALL_FLAG_CLEAR, int8_t(flag)};
}
// Half-planes with the limit included: x_le(room, 257.5) holds the hero at x = 257.5 as well,
// since special_walls_apply skips a box only when the position lies strictly outside it.
constexpr SpecialWall x_le(int room, float x) { return back(room, OPEN_MIN, x, OPEN_MIN, OPEN_MAX); }
constexpr SpecialWall x_ge(int room, float x) { return back(room, x, OPEN_MAX, OPEN_MIN, OPEN_MAX); }
constexpr SpecialWall y_le(int room, float y) { return back(room, OPEN_MIN, OPEN_MAX, OPEN_MIN, y); }
constexpr SpecialWall y_ge(int room, float y) { return back(room, OPEN_MIN, OPEN_MAX, y, OPEN_MAX); }

} // namespace

// The standard corridor: a band 155 < y < 271.5 with a niche 250 < x < 316 down to 326.5.
#define CORRIDOR_WALLS(room)                                                                   \
    y_le(room, 155.0f), y_ge(room, 326.5f), back(room, OPEN_MIN, 250.0f, 271.5f, OPEN_MAX),   \
        back(room, 316.0f, OPEN_MAX, 271.5f, OPEN_MAX)
// The short rooms with a wall on their west side.
#define WEST_END_WALLS(room) y_le(room, 155.0f), y_ge(room, 271.5f), x_le(room, 257.5f)

// Tested in table order by special_walls_apply, each box seeing the position the earlier ones
// left. In CORRIDOR_WALLS(11) a hero at (260, 280) is in the niche and inside none of its boxes,
// while one at (240, 280) falls in the box x ≤ 250, y ≥ 271.5 and goes back. Room 2's last row
// shuts x ≥ 576.5 only while the stone is carried and not yet placed.
const SpecialWall special_walls[] = {
    back(2, 323.0f, OPEN_MAX, 267.5f, OPEN_MAX),
    back(2, OPEN_MIN, 240.5f, 267.5f, OPEN_MAX),
    back(2, 321.0f, OPEN_MAX, OPEN_MIN, 177.5f),
    back(2, OPEN_MIN, 244.0f, OPEN_MIN, 177.5f),
    {2, WALL_BACK, 576.5f, OPEN_MAX, OPEN_MIN, OPEN_MAX, WALL_STONE_CARRIED, 0},

    undo(4, 185.0f, 391.0f, 141.0f, 208.0f),    // the fountain's basin
    back(4, OPEN_MIN, 240.0f, 271.5f, OPEN_MAX),
    back(4, 317.0f, OPEN_MAX, 273.5f, OPEN_MAX),
    back(4, OPEN_MIN, 142.5f, OPEN_MIN, 155.0f),
    back(4, 314.0f, OPEN_MAX, OPEN_MIN, 60.0f),
    back(4, OPEN_MIN, 242.5f, OPEN_MIN, 60.0f),

    back(7, OPEN_MIN, 220.5f, OPEN_MIN, 155.0f),
    back(7, 358.0f, OPEN_MAX, OPEN_MIN, 150.0f),
    y_ge(7, 271.5f),
    y_le(7, 73.0f),

    CORRIDOR_WALLS(11),
    CORRIDOR_WALLS(13),
    WEST_END_WALLS(17),
    CORRIDOR_WALLS(18),
    door(18, OPEN_MIN, 20.0f, PUZZLE_SWITCH_LEFT),
    CORRIDOR_WALLS(19),
    CORRIDOR_WALLS(20),
    door(20, OPEN_MIN, 20.0f, PUZZLE_SWITCH_RIGHT),
    WEST_END_WALLS(21),     // the pedestal holds the hero in the frame's tail
    WEST_END_WALLS(23),

    y_le(27, 178.0f),
    y_ge(27, 266.0f),
    door(27, OPEN_MIN, 20.0f, PUZZLE_SWITCH_FAR),

    y_le(28, 178.0f),
    y_ge(28, 266.0f),

    x_le(29, 414.0f),
    y_le(29, 176.5f),
    y_ge(29, 271.5f),

    // Room 31's doors come first, then its walls and the statues' pit.
    door(31, OPEN_MIN, 20.0f, PUZZLE_STATUES_WEST),
    door(31, 570.0f, OPEN_MAX, PUZZLE_STATUES_EAST),
    back(31, 551.0f, OPEN_MAX, OPEN_MIN, 164.0f),
    back(31, 551.0f, OPEN_MAX, 276.0f, OPEN_MAX),
    back(31, OPEN_MIN, 40.0f, OPEN_MIN, 164.0f),
    back(31, OPEN_MIN, 40.0f, 276.0f, OPEN_MAX),
    y_ge(31, 358.0f),
    back(31, 319.0f, OPEN_MAX, OPEN_MIN, 66.0f),
    back(31, OPEN_MIN, 246.0f, OPEN_MIN, 66.0f),
    back(31, 103.0f, 417.0f, 110.0f, 260.0f),

    back(32, 305.0f, 373.0f, OPEN_MIN, 86.0f),   // the chest
    back(32, OPEN_MIN, 40.0f, OPEN_MIN, 164.0f),
    back(32, OPEN_MIN, 40.0f, 276.0f, OPEN_MAX),
    x_ge(32, 558.0f),
    y_le(32, 60.0f),
    y_ge(32, 271.0f),

    back(37, OPEN_MIN, 149.0f, OPEN_MIN, 156.0f),
    back(37, 406.0f, OPEN_MAX, OPEN_MIN, 156.0f),
    y_ge(37, 270.0f),
    y_le(37, 65.0f),
    back(37, 164.0f, 374.0f, 158.0f, 230.0f),   // the fountain's basin

    back(39, 315.0f, OPEN_MAX, OPEN_MIN, 155.0f),
    back(39, OPEN_MIN, 250.0f, OPEN_MIN, 155.0f),
    y_ge(39, 271.5f),
    x_le(39, 102.0f),
    back(39, OPEN_MIN, 264.0f, OPEN_MIN, -33.0f),
    back(39, 294.0f, OPEN_MAX, OPEN_MIN, -33.0f),
};
// Derived from the array's size, so rows can be added without touching it.
const int special_wall_count = int(sizeof special_walls / sizeof special_walls[0]);

#undef CORRIDOR_WALLS
#undef WEST_END_WALLS

// Holds the same twenty rooms as special_rooms, in the same ascending order.
const int8_t special_room_numbers[20] = {2, 4, 7, 11, 13, 17, 18, 19, 20, 21, 23, 24, 27, 28, 29, 31, 32, 37, 39, 40};

namespace {

// Chooses both the setup path in setup and the drawing path in special_room_frame.
enum SpecialLayout : uint8_t {
    LAYOUT_PLAIN,       // one screen: its picture, torches and pieces
    LAYOUT_CHAMBER,     // rooms 24 and 40: a tall picture that scrolls up and down
    LAYOUT_HALL,        // room 28: a long picture that scrolls sideways
};

// A foreground cover held in the single cover_sprite and drawn over the hero at the tail stages.
enum WallPiece : uint8_t {
    PIECE_NONE,
    PIECE_LEFT,         // "dungeon1_cover.bmp" at (0, 0)
    PIECE_RIGHT,        // "dungeon1_cover2.bmp" at (350, 0)
    // Frame 0 holds the right file and frame 1 the left one; the left is drawn at
    // PIECE_LEFT_X_ROOM_31.
    PIECE_BOTH,         // room 31: both, in one Sprite
};

// Only whether setup calls events_door_make.
enum DoorPlace : uint8_t {
    DOOR_NONE,
    DOOR_MADE,          // the room makes door_sprite; events.cpp says where and when it is drawn
};

struct TorchPlace {
    float x, y;
};

constexpr int SPECIAL_MAX_TORCHES = 3;

struct SpecialRoom {
    int8_t room;
    SpecialLayout layout;
    // sprite_animate runs this many times a frame, so 2 advances the torches twice as fast as 1.
    uint8_t torch_steps;            // torch animation steps a frame
    // Read only by LAYOUT_PLAIN; the chamber and hall build their own torch lists from their
    // scroll state.
    uint8_t torch_count;
    TorchPlace torches[SPECIAL_MAX_TORCHES];
    WallPiece piece;
    DoorPlace door;
};

// Shared by torch() and by every hall torch; room 13's third torch is the only placement off this
// line.
constexpr float TORCH_Y = 28.5f;
constexpr TorchPlace torch(float x) { return {x, TORCH_Y}; }

// Searched linearly by special_room_row; a room absent here is not special, and special_room_frame
// answers 0 for it.
constexpr SpecialRoom special_rooms[] = {
    {2, LAYOUT_PLAIN, 2, 2, {torch(100), torch(400)}, PIECE_RIGHT, DOOR_MADE},
    {4, LAYOUT_PLAIN, 1, 0, {}, PIECE_NONE, DOOR_NONE},
    {7, LAYOUT_PLAIN, 1, 1, {torch(214)}, PIECE_NONE, DOOR_NONE},
    {11, LAYOUT_PLAIN, 1, 2, {torch(200), torch(400)}, PIECE_NONE, DOOR_NONE},
    {13, LAYOUT_PLAIN, 1, 3, {torch(200), torch(400), {295.0f, 80.0f}}, PIECE_NONE, DOOR_NONE},
    {17, LAYOUT_PLAIN, 1, 2, {torch(300), torch(500)}, PIECE_NONE, DOOR_NONE},
    {18, LAYOUT_PLAIN, 1, 2, {torch(200), torch(400)}, PIECE_LEFT, DOOR_MADE},
    {19, LAYOUT_PLAIN, 1, 2, {torch(200), torch(400)}, PIECE_RIGHT, DOOR_NONE},
    {20, LAYOUT_PLAIN, 1, 2, {torch(300), torch(400)}, PIECE_LEFT, DOOR_MADE},
    {21, LAYOUT_PLAIN, 1, 2, {torch(300), torch(500)}, PIECE_RIGHT, DOOR_NONE},
    {23, LAYOUT_PLAIN, 2, 2, {torch(100), torch(300)}, PIECE_NONE, DOOR_NONE},
    {24, LAYOUT_CHAMBER, 2, 0, {}, PIECE_NONE, DOOR_NONE},
    {27, LAYOUT_PLAIN, 1, 2, {torch(300), torch(400)}, PIECE_LEFT, DOOR_MADE},
    {28, LAYOUT_HALL, 1, 0, {}, PIECE_RIGHT, DOOR_NONE},
    {29, LAYOUT_PLAIN, 1, 1, {torch(446)}, PIECE_NONE, DOOR_NONE},
    {31, LAYOUT_PLAIN, 2, 2, {torch(156), torch(431)}, PIECE_BOTH, DOOR_MADE},
    {32, LAYOUT_PLAIN, 1, 2, {torch(200), torch(400)}, PIECE_LEFT, DOOR_NONE},
    {37, LAYOUT_PLAIN, 1, 0, {}, PIECE_NONE, DOOR_NONE},
    {39, LAYOUT_PLAIN, 1, 2, {torch(200), torch(400)}, PIECE_NONE, DOOR_NONE},
    {40, LAYOUT_CHAMBER, 2, 0, {}, PIECE_NONE, DOOR_NONE},
};

// Answers null for every room without a row, such as 1 or 3.
const SpecialRoom* special_room_row(int room)
{
    for (const SpecialRoom& row : special_rooms)
        if (row.room == room)
            return &row;
    return nullptr;
}

constexpr float PIECE_LEFT_X = 0.0f, PIECE_RIGHT_X = 350.0f;
// Room 31's left piece sits 7 pixels further left than the same piece in the one-piece rooms.
constexpr float PIECE_LEFT_X_ROOM_31 = -7.0f;
constexpr const char* PIECE_LEFT_FILE = "./Maps/Dungeon1/dungeon1_cover.bmp";
constexpr const char* PIECE_RIGHT_FILE = "./Maps/Dungeon1/dungeon1_cover2.bmp";
// The cell at (0, 0) of a file, used for pieces and columns cut from one whole picture.
constexpr FrameCell WHOLE = {0, 0};

// Makes one 298×482 cover_sprite with one frame per picture; with PIECE_BOTH each frame is cut
// from its own file, right into frame 0 and left into frame 1.
void wall_piece_make(WallPiece piece)
{
    if (piece == PIECE_NONE)
        return;
    const int frames = piece == PIECE_BOTH ? 2 : 1;
    dungeon_sprite_make(&cover_sprite, 298, 482, frames, SPRITE_STATIC | SPRITE_VISIBLE);
    if (piece == PIECE_BOTH) {
        dungeon_sprite_cut(&cover_sprite, PIECE_RIGHT_FILE, 0, &WHOLE, 1);
        dungeon_sprite_cut(&cover_sprite, PIECE_LEFT_FILE, 1, &WHOLE, 1);
    } else {
        dungeon_sprite_cut(&cover_sprite, piece == PIECE_LEFT ? PIECE_LEFT_FILE : PIECE_RIGHT_FILE, 0, &WHOLE, 1);
    }
}

// For PIECE_BOTH it switches current_frame before each draw and leaves it at 1 afterwards.
void wall_piece_draw(WallPiece piece)
{
    switch (piece) {
    case PIECE_LEFT:
        sprite_draw_at(&cover_sprite, PIECE_LEFT_X, 0.0f);
        break;
    case PIECE_RIGHT:
        sprite_draw_at(&cover_sprite, PIECE_RIGHT_X, 0.0f);
        break;
    case PIECE_BOTH:
        cover_sprite.current_frame = 0;
        sprite_draw_at(&cover_sprite, PIECE_RIGHT_X, 0.0f);
        cover_sprite.current_frame = 1;
        sprite_draw_at(&cover_sprite, PIECE_LEFT_X_ROOM_31, 0.0f);
        break;
    case PIECE_NONE:
        break;
    }
}

// All torches share torch_sprite, so it is animated once per step and every torch then shows the
// same frame, drawn at 32×34.
void torches_draw(const SpecialRoom& row, const TorchPlace* torches, int count)
{
    for (int step = 0; step < row.torch_steps; ++step)
        sprite_animate(&torch_sprite);
    for (int k = 0; k < count; ++k)
        sprite_draw_scaled_at(&torch_sprite, torches[k].x, torches[k].y, 32, 34);
}

// The chamber and hall scroll 7.5 a frame while hero_run_anim is 1 and 5.5 otherwise.
float scroll_step()
{
    return hero_run_anim == 1 ? 7.5f : 5.5f;
}

// Whether a wall's gate lets it act now; a gate value outside the enum answers false.
bool held_back(SpecialWallGate gate, int flag)
{
    switch (gate) {
    case WALL_ALWAYS:
        return true;
    case WALL_FLAG_CLEAR:
        return hero_state.puzzle_flags[flag] == 0;
    case WALL_STONE_CARRIED:
        // The stone wall acts only while key_items[KEY_HELD_STONE] is 1 and the stone is not yet
        // placed.
        return hero_state.key_items[KEY_HELD_STONE] == 1 && hero_state.puzzle_flags[PUZZLE_STONE_PLACED] == 0;
    }
    return false;
}

// Restores the integer previous position as floats, the same thing a WALL_BACK box does.
void hero_back()
{
    Sprite* hero = hero_state.field_sprite;
    hero->x = float(hero_prev_x);
    hero->y = float(hero_prev_y);
}

// No box wall acts while hero_held is true; otherwise the hero's own position and step are handed
// to special_walls_apply.
void walls_apply(int room)
{
    Sprite* hero = hero_state.field_sprite;
    if (hero_held(&hero_state))
        return;
    special_walls_apply(room, &hero->x, &hero->y, hero_prev_x, hero_prev_y, hero_state.hero_dx,
                        hero_state.hero_dy);
}

// ---- Rooms 24 and 40: the tall chamber ----

constexpr int CHAMBER_ROWS = 8;
constexpr float CHAMBER_PICTURE_TOP = -539.0f;      // the picture at its lowest
constexpr float CHAMBER_PICTURE_BOTTOM = 50.0f;     // ... and at its highest
// The statue rows' y positions on entry; they move with the picture, and the torches hang from
// rows 1, 3 and 5.
constexpr float CHAMBER_ROW_START[CHAMBER_ROWS] = {-240.0f, -144.0f, -58.0f, 28.0f, 114.0f, 200.0f, 286.0f, 372.0f};
// Three rows with two torches each make the six slots of chamber_frame's torch list.
constexpr int CHAMBER_TORCH_ROWS[] = {1, 3, 5};
constexpr float CHAMBER_TORCH_X[] = {238.0f, 348.0f};
constexpr float CHAMBER_TORCH_ABOVE = 25.0f;
constexpr float CHAMBER_STATUE_X[2] = {200.0f, 305.0f};
constexpr float CHAMBER_CHEST_X = 284.0f;
// The hero is pinned to y = 120 or y = 330 while the picture can still scroll the other way.
constexpr float CHAMBER_SCROLL_UP_Y = 120.0f;
constexpr float CHAMBER_SCROLL_DOWN_Y = 330.0f;

// Everything in the chamber that scrolls with its picture.
struct Chamber {
    // chamber_move shifts every field by the same step, so each line keeps its distance from the
    // picture.
    float picture_y;
    float rows[CHAMBER_ROWS];
    float chest_y;
    float chest_line;       // the chest holds the hero up to here
    float lower_line;       // below it only a narrow passage is open
    float upper_line;       // the chamber's top
};

// Kept across frames; chamber_setup resets it each time room 24 or 40 is entered.
Chamber chamber;

// Makes the glow, the 640×1024 picture and the two statues, cut from cells (0, 1) and (1, 0) of
// one file, then puts every scroll position back at its start.
void chamber_setup()
{
    events_glow_make();
    dungeon_sprite_make(&room_picture_sprite, 640, 1024, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    room_picture_cut(&room_picture_sprite, 0, "./Maps/Dungeon1/dungeon18.bmp");
    static constexpr FrameCell statue_cells[2] = {{0, 1}, {1, 0}};
    for (int k = 0; k < 2; ++k) {
        dungeon_sprite_make(&chamber_statue_sprites[k], 113, 72, 1, SPRITE_STATIC | SPRITE_VISIBLE);
        dungeon_sprite_cut(&chamber_statue_sprites[k], "./Monsters/snake_blue4.bmp", 0, &statue_cells[k], 1);
    }
    chamber.picture_y = CHAMBER_PICTURE_TOP;
    for (int k = 0; k < CHAMBER_ROWS; ++k)
        chamber.rows[k] = CHAMBER_ROW_START[k];
    chamber.chest_y = -452.0f;
    chamber.chest_line = -474.0f;
    chamber.lower_line = -310.0f;
    chamber.upper_line = -480.0f;
}

void chamber_move(float step)
{
    chamber.picture_y += step;
    for (float& row : chamber.rows)
        row += step;
    chamber.chest_y += step;
    chamber.chest_line += step;
    chamber.lower_line += step;
    chamber.upper_line += step;
}

// Only picture_y is clamped to its limits. With the picture at 46 and a walking step of 5.5, the
// hero above y = 120 is pinned at 120 and the picture moves to 51.5, then is set back to 50.
void chamber_scroll()
{
    Sprite* hero = hero_state.field_sprite;
    const float step = scroll_step();
    if (hero->y < CHAMBER_SCROLL_UP_Y && chamber.picture_y < CHAMBER_PICTURE_BOTTOM) {
        hero->y = CHAMBER_SCROLL_UP_Y;
        chamber_move(step);
        if (chamber.picture_y >= CHAMBER_PICTURE_BOTTOM)
            chamber.picture_y = CHAMBER_PICTURE_BOTTOM;
    } else if (hero->y > CHAMBER_SCROLL_DOWN_Y && chamber.picture_y > CHAMBER_PICTURE_TOP) {
        hero->y = CHAMBER_SCROLL_DOWN_Y;
        chamber_move(-step);
        if (chamber.picture_y <= CHAMBER_PICTURE_TOP)
            chamber.picture_y = CHAMBER_PICTURE_TOP;
    }
}

// Each test sees the position the earlier ones left. Below lower_line only 266.5 < x ≤ 289.5 stays
// open, so x = 270 passes while x = 260 or 295 goes back; the chest box uses hero_step_back rather
// than hero_back.
void chamber_walls()
{
    const Sprite* hero = hero_state.field_sprite;
    if (hero->y <= chamber.chest_line && hero->x >= 247.5f && hero->x <= 313.0f)
        hero_step_back(&hero_state);
    if (hero->x <= 266.5f && hero->y >= chamber.lower_line)
        hero_back();
    if (hero->x > 289.5f && hero->y >= chamber.lower_line)
        hero_back();
    if (hero->y <= chamber.upper_line)
        hero_back();
    if (hero->x <= 148.5f)
        hero_back();
    if (hero->x >= 417.5f)
        hero_back();
}

// Draws at the positions left by the last frame and scrolls only afterwards, so a scroll shows on
// the next frame; each torch hangs CHAMBER_TORCH_ABOVE over its row.
void chamber_frame(const SpecialRoom& row)
{
    sprite_animate(&green_glow_sprite);
    sprite_draw_at(&green_glow_sprite, 0.0f, 0.0f);
    sprite_draw_at(&room_picture_sprite, 0.0f, chamber.picture_y);
    TorchPlace torches[6];
    int count = 0;
    for (int torch_row : CHAMBER_TORCH_ROWS)
        for (float x : CHAMBER_TORCH_X)
            torches[count++] = {x, chamber.rows[torch_row] - CHAMBER_TORCH_ABOVE};
    torches_draw(row, torches, count);
    for (float y : chamber.rows)
        for (int k = 0; k < 2; ++k)
            sprite_draw_at(&chamber_statue_sprites[k], CHAMBER_STATUE_X[k], y);
    sprite_draw_at(&chest_sprite, CHAMBER_CHEST_X, chamber.chest_y);
    chamber_scroll();
}

// ---- Room 28: the hall ----

constexpr int HALL_TORCHES = 4;
constexpr int HALL_COLUMNS = 4;
// The hall offset runs from HALL_OFFSET_EAST up to about HALL_OFFSET_WEST_LIMIT; neither end is
// clamped.
constexpr float HALL_OFFSET_EAST = -1380.0f;
constexpr float HALL_SCROLL_LEFT_X = 180.0f;
constexpr float HALL_SCROLL_RIGHT_X = 350.0f;
constexpr float HALL_OFFSET_WEST_LIMIT = -11.0f;
// The columns move at their own pace whatever the hero's.
constexpr float HALL_COLUMN_STEP[HALL_COLUMNS] = {9.5f, 8.5f, 8.5f, 9.5f};
// The columns are drawn in this order, so column 0 goes over column 1 and column 3 over them all.
constexpr int HALL_COLUMN_ORDER[HALL_COLUMNS] = {1, 0, 2, 3};

// The hall's scrolling pieces.
struct Hall {
    // Torch x positions, column x positions and the cover's x, all in screen coordinates.
    float torches[HALL_TORCHES];
    float columns[HALL_COLUMNS];
    float cover;
};

// At the east end, entered from room 27.
constexpr Hall HALL_EAST = {{450.0f, -350.0f, -850.0f, -1150.0f}, {-1100.0f, -500.0f, -1800.0f, -2600.0f}, 350.0f};
// At the west end, entered from room 30: the torches keep their distance to
// the cover, the columns stand where the 249 walking steps of a walk from the
// east end leave them.
constexpr float HALL_OFFSET_WEST = -7.5f;
// For example the first column: -1100 + 249 × 9.5 = 1265.5.
constexpr Hall HALL_WEST = {{1821.5f, 1021.5f, 521.5f, 221.5f}, {1265.5f, 1616.5f, 316.5f, -234.5f}, 1721.5f};

// Kept across frames and replaced whole by hall_setup on each entry.
Hall hall;

// The start depends only on previous_room: 30 gives the west end and any other value,
// ROOM_FROM_OUTSIDE included, the east end.
void hall_setup()
{
    dungeon_image_make(&first_dungeon_background, "./Maps/Dungeon1/dungeon21.bmp", 640, 480);
    dungeon_sprite_make(&room_picture_sprite, 2024, 480, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    room_picture_cut(&room_picture_sprite, 0, "./Maps/Dungeon1/dungeon22.bmp");
    dungeon_sprite_make(&columns_overlay_sprite, 640, 482, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&columns_overlay_sprite, "./Maps/Dungeon1/pillars.bmp", 0, &WHOLE, 1);
    if (previous_room == 30) {
        corridor_offset = HALL_OFFSET_WEST;
        hall = HALL_WEST;
    } else {
        corridor_offset = HALL_OFFSET_EAST;
        hall = HALL_EAST;
    }
}

// Torches and cover move with the picture by step; each column moves by its own fixed
// HALL_COLUMN_STEP in column_sign's direction, so columns travel 8.5 or 9.5 a frame whatever the
// hero's pace.
void hall_move(float step, float column_sign)
{
    corridor_offset += step;
    for (float& torch : hall.torches)
        torch += step;
    hall.cover += step;
    for (int k = 0; k < HALL_COLUMNS; ++k)
        hall.columns[k] += column_sign * HALL_COLUMN_STEP[k];
}

// Draws first and scrolls after. From offset -20 a hero at x = 175 is pinned at 180 and the offset
// becomes -14.5; after the next step it is -9, above -11, so scrolling left stops. The west start
// of -7.5 is already past that limit.
void hall_frame(const SpecialRoom& row)
{
    sprite_draw_at(&room_picture_sprite, corridor_offset, 0.0f);
    TorchPlace torches[HALL_TORCHES];
    for (int k = 0; k < HALL_TORCHES; ++k)
        torches[k] = {hall.torches[k], TORCH_Y};
    torches_draw(row, torches, HALL_TORCHES);
    Sprite* hero = hero_state.field_sprite;
    const float step = scroll_step();
    if (hero->x < HALL_SCROLL_LEFT_X && corridor_offset < HALL_OFFSET_WEST_LIMIT) {
        hero->x = HALL_SCROLL_LEFT_X;
        hall_move(step, 1.0f);
    } else if (hero->x > HALL_SCROLL_RIGHT_X && corridor_offset > HALL_OFFSET_EAST) {
        hero->x = HALL_SCROLL_RIGHT_X;
        hall_move(-step, -1.0f);
    }
}

// ---- Every special room ----

const SpecialRoom* current_row()
{
    // Looks current_room up anew on each call.
    return special_room_row(current_room);
}

// The hero is placed before anything is loaded; the hall loads its own pictures instead of the
// room background, and dungeon_room_ready comes last so this runs only once per entry.
void setup(const SpecialRoom& row)
{
    dungeon_room_place_hero();
    // Room 2's wall piece stood on the frame the hero left it; it goes now.
    if (previous_room == 2)
        dungeon_sprite_free(&cover_sprite);
    switch (row.layout) {
    case LAYOUT_PLAIN:
        dungeon_room_load_background();
        break;
    case LAYOUT_CHAMBER:
        dungeon_room_load_background();
        chamber_setup();
        break;
    case LAYOUT_HALL:
        hall_setup();
        break;
    }
    wall_piece_make(row.piece);
    if (row.door == DOOR_MADE)
        events_door_make();
    events_setup(row.room);
    dungeon_room_ready();
}

} // namespace

// Keeps the last chamber value after the hero leaves, until chamber_setup resets it.
float chamber_picture_y()
{
    return chamber.picture_y;
}

bool special_room(int room)
{
    return special_room_row(room) != nullptr;
}

// Every matching wall in the table acts, not just the first, each on the position the ones before
// left; answers whether any acted. In room 4 a hero stepping dx = 3 to (200, 150) in the basin is
// moved back to x = 197.
bool special_walls_apply(int room, float* x, float* y, int prev_x, int prev_y, float dx, float dy)
{
    bool held = false;
    for (const SpecialWall& wall : special_walls) {
        if (wall.room != room || !held_back(wall.gate, wall.flag))
            continue;
        if (*x < wall.x_min || *x > wall.x_max || *y < wall.y_min || *y > wall.y_max)
            continue;
        held = true;
        if (wall.kind == WALL_UNDO) {
            *x -= dx;
            *y -= dy;
        } else {
            *x = float(prev_x);
            *y = float(prev_y);
        }
    }
    return held;
}

// Answers 0 for a room that is not special, otherwise the ends_frame of the exit taken, or 0.
// Setup runs in the same frame it is needed and the frame is then drawn.
int special_room_frame()
{
    const SpecialRoom* row = current_row();
    if (!row)
        return 0;
    if (room_ready == 0)
        setup(*row);

    switch (row->layout) {
    case LAYOUT_PLAIN:
        bitmap_draw_to_back(&first_dungeon_background, false);
        torches_draw(*row, row->torches, row->torch_count);
        break;
    case LAYOUT_CHAMBER:
        chamber_frame(*row);
        break;
    case LAYOUT_HALL:
        hall_frame(*row);
        break;
    }
    events_room_step(row->room);

    // special_walls has no rows for rooms 24 and 40, so the chamber uses chamber_walls and never
    // calls walls_apply.
    if (row->layout == LAYOUT_CHAMBER) {
        chamber_walls();
        const RoomTest* exit = dungeon_room_walls_and_exits();
        return exit ? exit->ends_frame : 0;
    }
    // Room 31's doors hold the hero before its exits are tested.
    if (row->room == 31)
        walls_apply(row->room);
    // In every room but 31 the box walls act only on a frame where no exit was taken.
    if (const RoomTest* exit = dungeon_room_walls_and_exits())
        return exit->ends_frame;
    if (row->room != 31)
        walls_apply(row->room);
    return 0;
}

// TAIL_JUST_LEFT runs on the frame the hero left a room and draws only room 2's piece, which
// leaving by LEAVE_ROOM kept alive; every other stage needs room_ready to be 1.
void special_room_tail(DungeonTailStage stage)
{
    if (stage == TAIL_JUST_LEFT) {
        if (const SpecialRoom* left = special_room_row(previous_room); left && left->room == 2)
            wall_piece_draw(left->piece);
        return;
    }
    const SpecialRoom* row = current_row();
    if (!row || room_ready != 1)
        return;
    switch (stage) {
    case TAIL_OVER_HERO:
        // The hall's cover is drawn at hall.cover, over the hero.
        if (row->layout == LAYOUT_HALL)
            sprite_draw_at(&cover_sprite, hall.cover, 0.0f);
        events_tail(row->room, stage);
        break;
    case TAIL_FRONT:
        // Room 2's door stands behind its wall piece; the other doors in front.
        if (row->room == 2) {
            events_tail(row->room, stage);
            wall_piece_draw(row->piece);
        } else if (row->layout == LAYOUT_PLAIN && row->room != 32) {
            wall_piece_draw(row->piece);
            events_tail(row->room, stage);
        }
        break;
    case TAIL_COLUMNS:
        if (row->layout == LAYOUT_HALL)
            for (int k : HALL_COLUMN_ORDER)
                sprite_draw_at(&columns_overlay_sprite, hall.columns[k], 0.0f);
        break;
    case TAIL_AFTER_OVERLAY:
        // Room 32's wall piece stands even over the overlay, which is drawn again.
        if (row->room == 32)
            wall_piece_draw(row->piece);
        events_tail(row->room, stage);
        break;
    // Every other stage goes to the room's events unchanged.
    default:
        events_tail(row->room, stage);
        break;
    }
}

// Events leave first. The chamber struct is not reset here; chamber_setup does that on the next
// entry.
void special_room_leave(DungeonLeave how)
{
    const SpecialRoom* row = current_row();
    if (!row)
        return;
    events_leave(row->room);
    // Room 2's wall piece still stands on the frame the hero leaves it by an
    // edge; the room he enters frees it.
    if (how != LEAVE_ROOM || row->room != 2)
        dungeon_sprite_free(&cover_sprite);
    dungeon_sprite_free(&door_sprite);
    switch (row->layout) {
    case LAYOUT_CHAMBER:
        dungeon_sprite_free(&room_picture_sprite);
        dungeon_sprite_free(&chamber_statue_sprites[0]);
        dungeon_sprite_free(&chamber_statue_sprites[1]);
        break;
    case LAYOUT_HALL:
        hall.cover = 0.0f;
        dungeon_sprite_free(&room_picture_sprite);
        dungeon_sprite_free(&columns_overlay_sprite);
        break;
    case LAYOUT_PLAIN:
        break;
    }
}

// Loads the file into the one shared_bitmap_file, copies it into the frame and unloads it again,
// so the shared file is free when this returns.
void room_picture_cut(Sprite* sprite, int frame, const char* file)
{
    bitmap_file_load(&shared_bitmap_file, file);
    sprite_load_frame(sprite, &shared_bitmap_file, frame, 0, 0, 1);
    bitmap_file_unload(&shared_bitmap_file);
}
