/*
 * Runs the dungeon's interactive objects by room number: wall switches and the doors they open,
 * automatic doors, two fountains, room 21's pedestal, room 31's statue puzzle, three chests and
 * the spring. events_setup makes a room's Sprites at its set-up, and events_room_step draws that
 * room's pieces each frame. events_tail runs the rest at each tail stage of the scene frame, and
 * events_leave frees them all. Progress lives in hero_state.puzzle_flags and key_items and in the
 * game words of chest_sprite, door_sprite and floor_clue_sprite. switch_sprite serves as wall
 * switch, door symbol or statue tiles, one role per room.
 */
#include "scenes/first_dungeon/events.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/special_rooms.h"
#include "scenes/save_icon.h"
#include "ui/battle_overlay.h"

Sprite chest_sprite;
Sprite switch_sprite;
Sprite switch_sprite_2;
Sprite pedestal_sprite;
Sprite stone_icon_sprite;
Sprite floor_clue_sprite;
Sprite green_glow_sprite;
Sprite tile_statue_sprite;
Sprite fountain_sprite;
Sprite scroll_picture_sprite;
// 1 while the pedestal's text box stays open; it is reset when the hero walks off, the stone is
// placed or the room is left.
uint8_t pedestal_text_shown;

namespace {


constexpr const char* ITEMS_PICTURE = "./Particles/chestandstuff.bmp";
constexpr int ITEM_SIZE = 42;
constexpr int REACH = 31;                   // an event takes a hero whose centre is nearer
// An automatic door stays open while the hero's centre is nearer than this.
constexpr int DOOR_REACH = 101;
constexpr uint32_t KEY_WAIT_MS = 100;
constexpr uint32_t SCROLL_TAKEN_WAIT_MS = 180;

constexpr float DOOR_WEST_X = -7.0f, DOOR_EAST_X = 610.0f, DOOR_Y = 168.0f;
constexpr float SYMBOL_X = 35.0f, SYMBOL_Y = 247.0f;

// Alias of the hero's puzzle flags; every puzzle below reads and writes through it.
uint8_t* const flags = hero_state.puzzle_flags;

bool held_stone() { return hero_state.key_items[KEY_HELD_STONE] == 1; }

// The distance between the centres of the Sprite and the hero's field Sprite.
int hero_distance(const Sprite* sprite)
{
    return scene_centre_distance(sprite, hero_state.field_sprite);
}

// A square item Sprite, one frame per cell of the shared items picture.
void item_sprite_make(Sprite* sprite, const FrameCell* cells, int count)
{
    dungeon_sprite_make(sprite, ITEM_SIZE, ITEM_SIZE, count, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(sprite, ITEMS_PICTURE, 0, cells, count);
}

// Only the frame index is set; these Sprites are static, so nothing advances it.
void show_frame(Sprite* sprite, int frame)
{
    sprite->current_frame = frame;
}

int32_t star_sound() { return hero_state.battle_sounds[BATTLE_SOUND_STAR]; }

// The hero stops running whenever he reaches for something.
void hero_reaches()
{
    hero_running = 0;
    hero_run_anim = 0;
}

bool in_box(float x, float y, float x_min, float x_max, float y_min, float y_max)
{
    return x >= x_min && x <= x_max && y >= y_min && y <= y_max;
}

// The menu panel drawn at a place, stretched when a size is given; it goes
// back to the top-left corner, where the level-up menu draws it as it stands.
void menu_box_at(float x, float y, int width = 0, int height = 0)
{
    if (width > 0)
        sprite_draw_scaled_at(&menu_box_sprite, x, y, width, height);
    else
        sprite_draw_at(&menu_box_sprite, x, y);
    menu_box_sprite.x = 0.0f;
    menu_box_sprite.y = 0.0f;
}

// The ACTION menu on the side away from the hero, with one option line.
void action_menu(const char* line)
{
    // Example: with the hero at x 400, the box goes to x 0 and the text to x 30; at x 100, the box
    // goes to x 330 and the text to x 360.
    const bool left = hero_state.field_sprite->x >= 250.0f;
    const int text_x = left ? 30 : 360;
    menu_box_at(left ? 0.0f : 330.0f, 0.0f);
    text_draw("ACTION", text_x, 35, TEXT_YELLOW, back_surface);
    text_draw(line, text_x, 50, TEXT_GREEN, back_surface);
}

// An item message of 100 frames that blocks the hero while it shows; true
// on the frame it ends.
bool item_message_count()
{
    // The chest messages share chest_sprite's message and timer words.
    int32_t* words = chest_sprite.game_ints;
    hold_open(&hero_state, HOLD_ITEM_MESSAGE);
    // Counts one call per frame, with the hold open so the hero stays blocked. When the count
    // reaches ITEM_MESSAGE_FRAMES, both words are cleared, the hold closes and true is answered
    // once.
    words[CHEST_INT_TIMER] += 1;
    if (words[CHEST_INT_TIMER] < ITEM_MESSAGE_FRAMES)
        return false;
    words[CHEST_INT_MESSAGE] = 0;
    words[CHEST_INT_TIMER] = 0;
    hold_close(&hero_state, HOLD_ITEM_MESSAGE);
    return true;
}

bool reaches_chest()
{
    // The distance test runs first, so A is taken only when the hero is close.
    return hero_distance(&chest_sprite) < REACH && hold_key_take(DIK_A);
}

// ---- Switches and the doors they open ----

struct WallSwitch {
    // room is where the switch lies, flag is the puzzle flag it sets, and cells are its off and on
    // frames.
    int8_t room;
    Sprite* sprite;
    float x, y;
    int8_t flag;
    FrameCell cells[2];     // off, on
};

// Room 17 holds two switches and room 11 one; each flag opens the door of the same flag in
// switch_doors.
constexpr WallSwitch wall_switches[] = {
    {17, &switch_sprite, 284.0f, 205.5f, PUZZLE_SWITCH_LEFT, {{0, 1}, {1, 1}}},
    {17, &switch_sprite_2, 384.0f, 205.5f, PUZZLE_SWITCH_RIGHT, {{5, 0}, {6, 0}}},
    {11, &switch_sprite, 284.0f, 352.0f, PUZZLE_SWITCH_FAR, {{3, 0}, {4, 0}}},
};

// A door at a room's west edge with the symbol of the switch that opens it.
struct SwitchDoor {
    int8_t room;
    int8_t flag;
    FrameCell symbol[2];
};

// Each symbol uses the cells of the switch that opens its door, so the symbol shows which switch
// that is.
constexpr SwitchDoor switch_doors[] = {
    {18, PUZZLE_SWITCH_LEFT, {{0, 1}, {1, 1}}},
    {20, PUZZLE_SWITCH_RIGHT, {{5, 0}, {6, 0}}},
    {27, PUZZLE_SWITCH_FAR, {{3, 0}, {4, 0}}},
};

const SwitchDoor* switch_door(int room)
{
    for (const SwitchDoor& door : switch_doors)
        if (door.room == room)
            return &door;
    return nullptr;
}

// No room appears in both tables, so switch_sprite is never a switch and a symbol at once.
void switches_make(int room)
{
    for (const WallSwitch& wall_switch : wall_switches)
        if (wall_switch.room == room) {
            item_sprite_make(wall_switch.sprite, wall_switch.cells, 2);
            wall_switch.sprite->x = wall_switch.x;
            wall_switch.sprite->y = wall_switch.y;
        }
    if (const SwitchDoor* door = switch_door(room)) {
        item_sprite_make(&switch_sprite, door->symbol, 2);
        switch_sprite.x = SYMBOL_X;
        switch_sprite.y = SYMBOL_Y;
    }
}

// Walking onto a switch that is off throws it; it turns the other two off.
void switches_step(int room)
{
    for (const WallSwitch& wall_switch : wall_switches) {
        if (wall_switch.room != room)
            continue;
        Sprite* sprite = wall_switch.sprite;
        // The shown frame follows the flag on every frame.
        show_frame(sprite, flags[wall_switch.flag] == 1 ? 1 : 0);
        // Only a switch that is off can be thrown, so standing on it does not throw it again.
        // Throwing clears all three flags first, so at most one of the three doors is open.
        // Example: throwing left and then right leaves left 0 and right 1, which shuts room 18's
        // door again.
        if (hero_distance(sprite) < REACH && flags[wall_switch.flag] == 0) {
            flags[PUZZLE_SWITCH_RIGHT] = 0;
            flags[PUZZLE_SWITCH_LEFT] = 0;
            flags[PUZZLE_SWITCH_FAR] = 0;
            flags[wall_switch.flag] = 1;
            show_frame(sprite, 1);
            sound_play(snd_door2, 0);
        }
        sprite_draw(sprite, back_surface);
    }
    if (switch_door(room)) {
        // The door symbol always shows its off frame.
        show_frame(&switch_sprite, 0);
        sprite_draw(&switch_sprite, back_surface);
    }
}

void switch_door_draw(int room)
{
    const SwitchDoor* door = switch_door(room);
    // The door is drawn shut while its flag is 0; an open door is simply not drawn.
    if (door && flags[door->flag] == 0)
        sprite_draw_at(&door_sprite, DOOR_WEST_X, DOOR_Y);
}

// ---- Room 2's door ----

constexpr float ROOM2_DOOR_X = 610.0f;
constexpr float ROOM2_SPRING_X = 449.0f, ROOM2_SPRING_Y = 200.0f;

// Shut for good while the hero carries the golden stone out of its place.
bool stone_carried() { return held_stone() && flags[PUZZLE_STONE_PLACED] == 0; }

void room2_door()
{
    // While the stone is held and not placed, the door is drawn shut whatever the distance.
    // Otherwise it opens as the hero comes near.
    if (stone_carried())
        sprite_draw_at(&door_sprite, ROOM2_DOOR_X, DOOR_Y);
    else
        events_auto_door(ROOM2_DOOR_X, DOOR_Y);
}

// ---- Fountains ----

struct Fountain {
    int8_t room;
    float x, y;
    const char* pictures[2];
    float x_min, x_max, y_min, y_max;    // where the hero may drink
    const char* line;
    bool heals;
    // The tail stage whose call runs this fountain's menu.
    DungeonTailStage menu_stage;
};

// Room 4's water only cures poison; room 37's liquid also restores hp to hp_max.
constexpr Fountain fountains[] = {
    {4, 199.0f, 127.0f, {"./Maps/Dungeon1/fountain1.bmp", "./Maps/Dungeon1/fountain2.bmp"},
     179.0f, 398.0f, 135.0f, 216.0f, "1. Drink water", false, TAIL_EVENTS},
    {37, 180.0f, 145.0f, {"./Maps/Dungeon1/fountain1b.bmp", "./Maps/Dungeon1/fountain2b.bmp"},
     160.0f, 378.0f, 150.0f, 235.0f, "1. Drink purple liquid", true, TAIL_AFTER_OVERLAY},
};

const Fountain* fountain(int room)
{
    for (const Fountain& row : fountains)
        if (row.room == room)
            return &row;
    return nullptr;
}

void fountain_make(const Fountain& row)
{
    static constexpr FrameCell whole = {0, 0};
    // Each picture is held for two steps, at 4 ticks a step.
    static constexpr int steps[] = {0, 0, 1, 1};
    dungeon_sprite_make(&fountain_sprite, 240, 144, 2, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    for (int frame = 0; frame < 2; ++frame)
        dungeon_sprite_cut(&fountain_sprite, row.pictures[frame], frame, &whole, 1);
    dungeon_sprite_row(&fountain_sprite, 0, steps, 4);
    sprite_set_anim_speed(&fountain_sprite, 4);
    fountain_sprite.x = row.x;
    fountain_sprite.y = row.y;
    // The water loops until events_leave halts it.
    sound_play(snd_water, SOUND_PLAY_LOOPING);
}

// Over the hero while he stands behind the fountain's middle.
void fountain_front()
{
    const Sprite* hero = hero_state.field_sprite;
    // Compares vertical centres. With the hero's centre above the fountain's, he stands behind it,
    // so the fountain is drawn again over him. Example: room 4's fountain at y 127 and 144 high
    // has its centre at 199.
    if (hero->y + float(hero->height / 2) < fountain_sprite.y + float(fountain_sprite.height / 2))
        sprite_draw(&fountain_sprite, back_surface);
}

void fountain_menu(const Fountain& row)
{
    HeroState& hero = hero_state;
    // The drink box is tested on the hero's top-left corner, not his centre.
    if (!in_box(hero.field_sprite->x, hero.field_sprite->y, row.x_min, row.x_max, row.y_min, row.y_max))
        return;
    action_menu(row.line);
    if (!hold_key_take(DIK_1))
        return;
    // Drinking clears poison at either fountain; only a healing fountain also refills hp.
    hero.hero_poisoned = 0;
    if (row.heals)
        hero.hp = hero.hp_max;
    dungeon_sound_start(star_sound());
    clock_wait(KEY_WAIT_MS);
}

// ---- Room 21: the pedestal ----

constexpr float GLOW_X = 27.0f, GLOW_Y = 205.0f;
constexpr int GLOW_WIDTH = 243, GLOW_HEIGHT = 135;
constexpr float PEDESTAL_X = 295.0f, PEDESTAL_Y = 180.0f;
constexpr float CLUE_X = 20.0f, CLUE_Y = 180.0f;
constexpr float CLUE_GROWTH = 5.0f;
constexpr int CLUE_HEIGHT = 147;
constexpr int CLUE_FLOAT_WIDTH = 0;         // game floats of floor_clue_sprite
constexpr int CLUE_FLOAT_SOUNDED = 1;

void pedestal_make()
{
    events_glow_make();
    static constexpr FrameCell pedestal_cells[] = {{0, 2}, {1, 2}};
    item_sprite_make(&pedestal_sprite, pedestal_cells, 2);
    static constexpr FrameCell whole = {0, 0};
    dungeon_sprite_make(&floor_clue_sprite, 300, 197, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&floor_clue_sprite, "./Maps/Dungeon1/floor_clue.bmp", 0, &whole, 1);
    // The clue starts zero-wide and unsounded at every set-up.
    floor_clue_sprite.game_floats[CLUE_FLOAT_WIDTH] = 0.0f;
    floor_clue_sprite.game_floats[CLUE_FLOAT_SOUNDED] = 0.0f;
}

void pedestal_step()
{
    const bool placed = flags[PUZZLE_STONE_PLACED] == 1;
    // The glow is drawn every frame but animates only once the stone sits in the pedestal.
    if (placed)
        sprite_animate(&green_glow_sprite);
    sprite_draw_scaled_at(&green_glow_sprite, GLOW_X, GLOW_Y, GLOW_WIDTH, GLOW_HEIGHT);
    show_frame(&pedestal_sprite, placed ? 1 : 0);
    if (placed) {
        float* words = floor_clue_sprite.game_floats;
        // The portal sound starts once per visit, marked in the clue's second float.
        if (words[CLUE_FLOAT_SOUNDED] == 0.0f) {
            dungeon_sound_start(snd_dungeon_portal);
            words[CLUE_FLOAT_SOUNDED] = 1.0f;
        }
        // The clue grows 5 a frame while it is narrower than its width minus 70. For the 300-wide
        // clue that is 0, 5, ..., 230, so it stops after 46 frames.
        if (words[CLUE_FLOAT_WIDTH] < float(floor_clue_sprite.width - 70))
            words[CLUE_FLOAT_WIDTH] += CLUE_GROWTH;
        sprite_draw_scaled_at(&floor_clue_sprite, CLUE_X, CLUE_Y, int(words[CLUE_FLOAT_WIDTH]), CLUE_HEIGHT);
    }
    sprite_draw_at(&pedestal_sprite, PEDESTAL_X, PEDESTAL_Y);
}

void pedestal_tail()
{
    HeroState& hero = hero_state;
    Sprite* field = hero.field_sprite;
    // The pedestal itself: the hero's step into it is taken back.
    if (in_box(field->x, field->y, 159.0f, 325.0f, -1e9f, 168.0f))
        hero_step_back(&hero);
    // The menu box is a little wider and deeper than the blocked area. Outside it, or once the
    // stone is placed, the text closes.
    if (!in_box(field->x, field->y, 150.0f, 335.0f, -1e9f, 174.0f) || flags[PUZZLE_STONE_PLACED] != 0) {
        pedestal_text_shown = 0;
        return;
    }
    menu_box_at(350.0f, 0.0f);
    text_draw("ACTION", 380, 35, TEXT_YELLOW, back_surface);
    text_draw("1. Examine Pedestal", 380, 50, TEXT_GREEN, back_surface);
    // Key 1 opens the text, and it stays open until the hero leaves the box.
    if (hold_key_take(DIK_1)) {
        pedestal_text_shown = 1;
        clock_wait(KEY_WAIT_MS);
    }
    // Option 2 is offered only while the stone is held. Placing it sets the flag that room 2's
    // door, room 31's statues and the snake chest wait for.
    if (held_stone()) {
        text_draw("2. Put The Gold Stone in", 380, 65, TEXT_GREEN, back_surface);
        if (hold_key_take(DIK_2)) {
            hero.key_items[KEY_HELD_STONE] = 0;
            dungeon_sound_start(snd_door2);
            flags[PUZZLE_STONE_PLACED] = 1;
            clock_wait(KEY_WAIT_MS);
        }
    }
    if (pedestal_text_shown == 1) {
        bitmap_draw_to_back(&dialogue_box_image, true);
        text_draw("There is a round hole on the pedestal. It looks like you can put something in.", 50, 360,
                  TEXT_GREEN, back_surface);
    }
}

// ---- Room 31: the statue puzzle ----

constexpr float STATUE_START = 124.0f;      // the statues' left end, where every visit starts them
constexpr float STATUE_END = 338.0f;
constexpr float TILE_Y = 316.0f;
constexpr float TILE_PRESS_Y_MIN = 115.0f, TILE_PRESS_Y_MAX = 288.0f;

struct StatueTile {
    float x;                    // where the tile lies
    // The hero x range that presses this tile; the y range is shared by all three tiles.
    float press_x_min, press_x_max;
    // Frames of switch_sprite as cut in statues_make.
    int frame_up, frame_down;
    float statue_y;
    int statue_frame;
};

// Tiles 1, 2 and 3 and the statue each moves.
constexpr StatueTile statue_tiles[3] = {
    {215.0f, 184.0f, 234.0f, 0, 1, 148.0f, 0},
    {277.0f, 250.0f, 295.0f, 2, 3, 188.0f, 1},
    {339.0f, 309.0f, 355.0f, 0, 1, 234.0f, 0},
};

// Game floats of tile_statue_sprite: the statues' x, then their steps.
constexpr int STATUE_FLOAT_X = 0;
// Floats 0 to 2 hold the three statue x values, and floats 3 to 5 hold their steps.
constexpr int STATUE_FLOAT_STEP = 3;

// Whether each tile was pressed on the last frame, so the press sound plays once per press.
uint8_t tile_pressed[3];

float& statue_x(int k) { return tile_statue_sprite.game_floats[STATUE_FLOAT_X + k]; }
float& statue_step(int k) { return tile_statue_sprite.game_floats[STATUE_FLOAT_STEP + k]; }

void statues_make()
{
    static constexpr FrameCell tile_cells[] = {{5, 0}, {6, 0}, {3, 0}, {4, 0}};
    // Here switch_sprite holds the tile frames: up and down are frames 0 and 1 for tiles 1 and 3,
    // and frames 2 and 3 for tile 2.
    item_sprite_make(&switch_sprite, tile_cells, 4);
    static constexpr FrameCell whole = {0, 0};
    // Two frames, one per picture; each tile's statue_frame chooses between them.
    dungeon_sprite_make(&tile_statue_sprite, 113, 72, 2, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&tile_statue_sprite, "./Monsters/snake4.bmp", 0, &whole, 1);
    dungeon_sprite_cut(&tile_statue_sprite, "./Monsters/snake_blue4.bmp", 1, &whole, 1);
    for (int k = 0; k < 3; ++k) {
        statue_x(k) = STATUE_START;
        statue_step(k) = 1.0f;
        tile_pressed[k] = 0;
    }
    sound_set_volume(snd_snake, 70);
}

// Opens one door of the room and shuts the other; the latch sounds each change once.
void statue_door_open(int open_flag, int shut_flag)
{
    // The latch is cleared only when this flag goes from 0 to 1, so statues_step plays the portal
    // sound once per newly opened door. It is the same opened word events_auto_door uses.
    if (flags[open_flag] == 0)
        door_sprite.game_ints[DOOR_INT_OPENED] = 0;
    flags[open_flag] = 1;
    flags[shut_flag] = 0;
}

void statues_step()
{
    const Sprite* hero = hero_state.field_sprite;
    for (int k = 0; k < 3; ++k) {
        const StatueTile& tile = statue_tiles[k];
        const bool pressed = in_box(hero->x, hero->y, tile.press_x_min, tile.press_x_max, TILE_PRESS_Y_MIN,
                                    TILE_PRESS_Y_MAX);
        if (pressed) {
            // A statue moves only while its tile is pressed. At either end its step flips sign, so
            // it swings between 124 and 338, one pixel a frame. Example: starting at 124, 70
            // pressed frames bring it to 194.
            statue_x(k) += statue_step(k);
            if (statue_x(k) >= STATUE_END)
                statue_step(k) = -statue_step(k);
            if (statue_x(k) <= STATUE_START)
                statue_step(k) = -statue_step(k);
            // The press sound plays only on the first pressed frame, while the snake sound
            // restarts whenever it is idle.
            if (!tile_pressed[k])
                sound_play(snd_door2, 0);
            dungeon_sound_start(snd_snake);
        }
        tile_pressed[k] = pressed ? 1 : 0;
        show_frame(&switch_sprite, pressed ? tile.frame_down : tile.frame_up);
        sprite_draw_at(&switch_sprite, tile.x, TILE_Y);
    }

    const float s1 = statue_x(0), s2 = statue_x(1), s3 = statue_x(2);
    // West opens with statue 1 at 194 to 202, statue 2 below 150 and statue 3 at 332 or more. East
    // opens with statues 1 and 3 both at 194 to 202 and statue 2 from 263 up to 278. Opening
    // either door shuts the other.
    if (s1 >= 194.0f && s1 <= 202.0f) {
        if (s2 < 150.0f && s3 >= 332.0f)
            statue_door_open(PUZZLE_STATUES_WEST, PUZZLE_STATUES_EAST);
        if (s3 >= 194.0f && s3 <= 202.0f && s2 >= 263.0f && s2 < 278.0f)
            statue_door_open(PUZZLE_STATUES_EAST, PUZZLE_STATUES_WEST);
    }
    int32_t& latch = door_sprite.game_ints[DOOR_INT_OPENED];
    if (latch == 0 && (flags[PUZZLE_STATUES_EAST] == 1 || flags[PUZZLE_STATUES_WEST] == 1)) {
        sound_play(snd_dungeon_portal, 0);
        latch = 1;
    }
}

void statues_draw()
{
    for (int k = 0; k < 3; ++k) {
        show_frame(&tile_statue_sprite, statue_tiles[k].statue_frame);
        sprite_draw_at(&tile_statue_sprite, statue_x(k), statue_tiles[k].statue_y);
    }
}

void statue_doors_draw()
{
    // A shut door is drawn; an open one is not.
    if (flags[PUZZLE_STATUES_WEST] == 0)
        sprite_draw_at(&door_sprite, DOOR_WEST_X, DOOR_Y);
    if (flags[PUZZLE_STATUES_EAST] == 0)
        sprite_draw_at(&door_sprite, DOOR_EAST_X, DOOR_Y);
}

// ---- The chests ----

constexpr float SNAKE_CHEST_X = 341.0f, SNAKE_CHEST_Y = 110.0f;

void golden_stone()
{
    // Once the stone has come out of this chest nothing here runs; set-up already shows the chest
    // open.
    if (flags[PUZZLE_STONE_CHEST] != 0)
        return;
    int32_t* words = chest_sprite.game_ints;
    // The message shows until item_message_count ends it; then the chest is marked emptied and the
    // icon is freed.
    if (words[CHEST_INT_MESSAGE] == 1) {
        menu_box_at(0.0f, 0.0f);
        sprite_draw_at(&stone_icon_sprite, 110.0f, 85.0f);
        text_draw("Obtained a strange Golden Stone!", 30, 60, TEXT_ORANGE, back_surface);
        if (item_message_count()) {
            flags[PUZZLE_STONE_CHEST] = 1;
            dungeon_sprite_free(&stone_icon_sprite);
        }
    }
    if (!reaches_chest())
        return;
    hero_reaches();
    // A chest that is already open gives nothing more.
    if (chest_sprite.current_frame != 0)
        return;
    // The stone is given only when none is held, but the chest opens either way.
    if (!held_stone()) {
        hero_state.key_items[KEY_HELD_STONE] = 1;
        words[CHEST_INT_MESSAGE] = 1;
        static constexpr FrameCell stone_cell = {2, 2};
        item_sprite_make(&stone_icon_sprite, &stone_cell, 1);
        dungeon_sound_start(star_sound());
    }
    show_frame(&chest_sprite, 1);
}

void snake_stone()
{
    int32_t* words = chest_sprite.game_ints;
    // 1 once the snake stone is taken. Set-up starts it at 1 while a stone is held, and leaving
    // room 32 zeroes it.
    float& taken = chest_sprite.game_floats[CHEST_FLOAT_SNAKE_TAKEN];
    if (words[CHEST_INT_MESSAGE] == 1) {
        bitmap_draw_to_back(&dialogue_box_image, true);
        text_draw("Obtained a rare Snake Stone!", 50, 360, TEXT_GREEN, back_surface);
        item_message_count();
    }
    // Only after the golden stone is placed, and only while no stone is held.
    if (!reaches_chest() || flags[PUZZLE_STONE_PLACED] != 1 || held_stone())
        return;
    hero_reaches();
    if (taken == 1.0f)
        return;
    hero_state.key_items[KEY_HELD_STONE] = 1;
    words[CHEST_INT_MESSAGE] = 1;
    taken = 1.0f;
    dungeon_sound_start(star_sound());
}

// Each verse with the text y it takes on the widened panel.
constexpr struct {
    int y;
    const char* line;
} scroll_verses[] = {
    {50, "Far away in the virgin Forest"},
    {65, "In the heart of Yama Island"},
    {80, "Near a luminous Cave"},
    {95, "Where legion of Bats resides"},
    {110, "The legend of Omniclops comes true"},
    {130, "A thousand eyes that never shut"},
    {145, "And flying deadly horns"},
    {160, "Pray not to fall victim"},
    {175, "For it will be a fate worse than death"},
    {195, "To enter the Cave "},
    {210, "Use the Talisman "},
    {225, "Observed carefully"},
    {240, "The Color of the Stones"},
    {255, "Blood comes first"},
    {270, "followed by Death"},
    {285, "and the Soul goes up"},
    {300, "in the Sky"},
};

void first_scroll_message()
{
    int32_t* words = chest_sprite.game_ints;
    menu_box_at(0.0f, 0.0f);
    sprite_draw_at(&scroll_picture_sprite, 50.0f, 70.0f);
    text_draw("Obtained The First Scroll!", 30, 60, TEXT_ORANGE, back_surface);
    bitmap_draw_to_back(&dialogue_box_image, true);
    // A second panel, stretched 50 wider and 15 taller, holds the verses.
    menu_box_at(300.0f, 0.0f, menu_box_sprite.width + 50, menu_box_sprite.height + 15);
    for (const auto& verse : scroll_verses)
        text_draw(verse.line, 340, verse.y, TEXT_VERSE, back_surface);
    if (words[CHEST_INT_TIMER] == 0) {
        text_draw("A: Close Dialogue", 50, 345, TEXT_YELLOW, back_surface);
        text_draw("Kiyoki :", 50, 360, TEXT_GREEN, back_surface);
        text_draw("The first Scroll .....hmm.............", 50, 375, TEXT_GREEN, back_surface);
    }
    // The hold is reopened every frame until A closes the scroll.
    hold_open(&hero_state, HOLD_SCROLL);
    if (!hold_key_take(DIK_A))
        return;
    // Read to the end: A closes it.
    words[CHEST_INT_MESSAGE] = 0;
    words[CHEST_INT_TIMER] = 0;
    dungeon_sprite_free(&scroll_picture_sprite);
    hold_close(&hero_state, HOLD_SCROLL);
    clock_wait(KEY_WAIT_MS);
}

void first_scroll()
{
    if (chest_sprite.game_ints[CHEST_INT_MESSAGE] == 1)
        first_scroll_message();
    int32_t& riddle_read = hero_state.key_items[KEY_RIDDLE_READ];
    // Once riddle_read is 1 the chest gives nothing again; the same item decides where room 1's
    // portal leads.
    if (!reaches_chest() || riddle_read != 0)
        return;
    hero_reaches();
    if (chest_sprite.current_frame != 0)
        return;
    riddle_read = 1;
    chest_sprite.game_ints[CHEST_INT_MESSAGE] = 1;
    static constexpr FrameCell whole = {0, 0};
    dungeon_sprite_make(&scroll_picture_sprite, 200, 180, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&scroll_picture_sprite, "./Particles/scrolls.bmp", 0, &whole, 1);
    dungeon_sound_start(hero_state.battle_sounds[BATTLE_SOUND_LEVEL_UP]);
    show_frame(&chest_sprite, 1);
    clock_wait(SCROLL_TAKEN_WAIT_MS);
}

} // namespace

void events_door_make()
{
    static constexpr FrameCell whole = {0, 0};
    dungeon_sprite_make(&door_sprite, 44, 198, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&door_sprite, "./Maps/Dungeon1/door_v.bmp", 0, &whole, 1);
}

void events_auto_door(float x, float y)
{
    // The same word as the statue latch of room 31.
    int32_t& opened = door_sprite.game_ints[DOOR_INT_OPENED];
    door_sprite.x = x;
    door_sprite.y = y;
    // Beyond DOOR_REACH the door is drawn shut; nearer, it is not drawn. Each change plays the
    // door sound once. Example: with the hero's centre 150 away the door stays shut; at 100 it
    // opens.
    if (hero_distance(&door_sprite) >= DOOR_REACH) {
        sprite_draw(&door_sprite, back_surface);
        if (opened == 1) {
            dungeon_sound_start(snd_door2);
            opened = 0;
        }
    } else if (opened == 0) {
        dungeon_sound_start(snd_door2);
        opened = 1;
    }
}

void events_glow_make()
{
    static constexpr const char* files[] = {
        "./Particles/green_r1.bmp", "./Particles/green_r2.bmp", "./Particles/green_r3.bmp",
        "./Particles/green_r4.bmp", "./Particles/green_r5.bmp",
    };
    // Frames 0 to 4 and back down, 7 steps at 4 ticks a step.
    static constexpr int steps[] = {0, 1, 2, 3, 4, 3, 2};
    static constexpr FrameCell whole = {0, 0};
    // Full-screen frames; the pedestal draws them scaled into its glow box.
    dungeon_sprite_make(&green_glow_sprite, 640, 480, 5, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    for (int frame = 0; frame < 5; ++frame)
        dungeon_sprite_cut(&green_glow_sprite, files[frame], frame, &whole, 1);
    dungeon_sprite_row(&green_glow_sprite, 0, steps, 7);
    sprite_set_anim_speed(&green_glow_sprite, 4);
}

void events_chest_make()
{
    static constexpr FrameCell cells[] = {{0, 0}, {1, 0}};
    item_sprite_make(&chest_sprite, cells, 2);
}

// Called at a room's set-up: switches and fountains come from the tables, the other pieces by room
// number.
void events_setup(int room)
{
    switches_make(room);
    if (const Fountain* row = fountain(room))
        fountain_make(*row);
    switch (room) {
    case 21:
        pedestal_make();
        break;
    case 24:
        events_chest_make();
        // The chest shows open once its stone has been taken.
        show_frame(&chest_sprite, flags[PUZZLE_STONE_CHEST] == 1 ? 1 : 0);
        break;
    case 31:
        statues_make();
        break;
    case 32:
        events_chest_make();
        chest_sprite.x = SNAKE_CHEST_X;
        chest_sprite.y = SNAKE_CHEST_Y;
        // A stone already held shows the snake chest as taken.
        chest_sprite.game_floats[CHEST_FLOAT_SNAKE_TAKEN] = held_stone() ? 1.0f : 0.0f;
        chest_sprite.game_ints[CHEST_INT_MESSAGE] = 0;
        break;
    case 40:
        events_chest_make();
        // Once the scroll is read the chest shows open; otherwise its message word is cleared.
        if (hero_state.key_items[KEY_RIDDLE_READ] == 1)
            show_frame(&chest_sprite, 1);
        else
            chest_sprite.game_ints[CHEST_INT_MESSAGE] = 0;
        break;
    default:
        break;
    }
}

void events_room_step(int room)
{
    switches_step(room);
    if (fountain(room)) {
        sprite_animate(&fountain_sprite);
        sprite_draw(&fountain_sprite, back_surface);
    }
    switch (room) {
    case 2:
        spring_pulse(ROOM2_SPRING_X, ROOM2_SPRING_Y);
        break;
    case 21:
        pedestal_step();
        break;
    case 31:
        // The statue puzzle moves only after the golden stone is placed.
        if (flags[PUZZLE_STONE_PLACED] == 1)
            statues_step();
        break;
    case 32:
        show_frame(&chest_sprite, chest_sprite.game_floats[CHEST_FLOAT_SNAKE_TAKEN] == 1.0f ? 1 : 0);
        sprite_draw(&chest_sprite, back_surface);
        break;
    default:
        break;
    }
}

void events_tail(int room, DungeonTailStage stage)
{
    const bool statues_shown = room == 31 && flags[PUZZLE_STONE_PLACED] == 1;
    switch (stage) {
    case TAIL_BEHIND_HERO:
        if (statues_shown)
            statues_draw();
        break;
    case TAIL_OVER_HERO:
        // The statues are drawn again over the hero while his y is 200 or less.
        if (statues_shown && hero_state.field_sprite->y <= 200.0f)
            statues_draw();
        if (fountain(room))
            fountain_front();
        break;
    case TAIL_FRONT:
        // Draws room 2's door, room 31's pair, or the switch door of rooms 18, 20 and 27; other
        // rooms draw nothing here.
        if (room == 2)
            room2_door();
        else if (room == 31)
            statue_doors_draw();
        else
            switch_door_draw(room);
        break;
    case TAIL_AFTER_OVERLAY:
        if (room == 32) {
            battle_overlay();
            snake_stone();
        }
        if (const Fountain* row = fountain(room))
            if (row->menu_stage == stage)
                fountain_menu(*row);
        break;
    case TAIL_EVENTS:
        if (room == 24)
            golden_stone();
        else if (room == 21)
            pedestal_tail();
        else if (const Fountain* row = fountain(room))
            if (row->menu_stage == stage)
                fountain_menu(*row);
        break;
    case TAIL_SPRING:
        if (room == 2)
            spring_heal();
        break;
    case TAIL_LAST:
        if (room == 40)
            first_scroll();
        break;
    default:
        break;
    }
}

void events_leave(int room)
{
    // Every event Sprite is freed whatever the room, since dungeon_sprite_free leaves unmade ones
    // alone; door_sprite is not in the list.
    static Sprite* const event_sprites[] = {
        &chest_sprite, &switch_sprite, &switch_sprite_2, &pedestal_sprite, &stone_icon_sprite, &floor_clue_sprite,
        &green_glow_sprite, &tile_statue_sprite, &fountain_sprite, &scroll_picture_sprite,
    };
    for (Sprite* sprite : event_sprites)
        dungeon_sprite_free(sprite);
    if (fountain(room))
        dungeon_sound_halt(snd_water);
    // Only room 32 clears the chest's game words.
    if (room == 32) {
        for (int32_t& word : chest_sprite.game_ints)
            word = 0;
        for (float& word : chest_sprite.game_floats)
            word = 0.0f;
    }
    pedestal_text_shown = 0;
}

void spring_pulse(float x, float y)
{
    // The icon pulses and moves to (x, y), but it is drawn only once the title card is gone.
    save_icon_pulse();
    save_icon_sprite.x = x;
    save_icon_sprite.y = y;
    if (first_dungeon_title_card.game_ints[TITLE_CARD_INT_FRAMES] >= TITLE_CARD_GONE)
        save_icon_draw();
}

void spring_heal()
{
    if (!save_icon_hero_near())
        return;
    // The heal runs only with the hero near the icon; whether the title card is gone is passed on.
    const bool card_gone = first_dungeon_title_card.game_ints[TITLE_CARD_INT_FRAMES] >= TITLE_CARD_GONE;
    save_icon_spring_heal(0.0f, 30, card_gone);
}
