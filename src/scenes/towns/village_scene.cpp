/*
 * Runs the home village one frame at a time, and owns the village's pictures, Sprites, sound slots
 * and door states. The first call after entry builds everything and sets scene_loaded;
 * village_leave clears it and frees everything, so the next call rebuilds. Each frame clears the
 * back surface, remembers the room, and then runs the rooms' tests and drawing around the hero in
 * a fixed order. Any exit returns before frame_end, leaving that frame unpresented. village_leave
 * must run before a destination scene is written.
 */
#include "scenes/towns/village_scene.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/save_icon.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/village_people.h"
#include "scenes/towns/village_rooms.h"
#include "scenes/towns/village_shops.h"
#include "scenes/towns/village_walk.h"
#include "ui/battle_overlay.h"
#include "ui/level_up_menu.h"
#include "ui/menu_common.h"
#include "ui/menu_order.h"

#include <cstdio>
#include <cstring>

BitmapImage square_image;
BitmapImage sky_image;
BitmapImage mountain_view_image;
BitmapImage tavern_image;
BitmapImage tavern_cover_image;
BitmapImage house_image;
BitmapImage house_cover_image;
BitmapImage east_image;
BitmapImage village_black_image;

Sprite table_sprite;
Sprite chair_sprite;
Sprite tavern_door_closed_sprite;
Sprite tavern_door_open_sprite;
Sprite house_door_closed_sprite;
Sprite house_door_open_sprite;
Sprite village_tree_sprite;
Sprite tent_sprite;
Sprite roof_sprites[2];
Sprite village_title_card;
int32_t village_title_counter;

int32_t snd_village_bell;
int32_t village_music;
int32_t snd_village_fire;

// Cleared on each load and by village_leave, so a fresh entry always shows both doors closed.
uint8_t tavern_door_open;
uint8_t house_door_open;
uint8_t tavern_door_sound_state;
uint8_t house_door_sound_state;
int32_t village_wind_counter;

// ---------------------------------------------------------------------------
// What the load makes

// Loaded after the hero's battle sounds.
static constexpr SceneSound village_sound_table[] = {
    {&snd_village_bell, "bell.wav", 80, SCENE_SOUND_AS_LOADED},
    {&snd_door, "door.wav", SCENE_SOUND_AS_LOADED, SCENE_SOUND_AS_LOADED},
    {&snd_wind, "wind.wav", 50, SCENE_SOUND_AS_LOADED},
    {&village_music, "village.wav", 50, 12000},
    {&snd_village_fire, "firecc.wav", 30, SCENE_SOUND_AS_LOADED},
};

// The first cut names the file and the rest give none. Their last two numbers run 0,1,2 on row 0
// and then 0,1,2 on row 1, so cells 0 to 5 fill three columns by two rows.
static constexpr FrameCut fire_cuts[] = {
    {"./Particles/fire.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0},
    {nullptr, 3, 0, 1},                {nullptr, 4, 1, 1}, {nullptr, 5, 2, 1},
};
// A single animation row that plays cells 0 to 5 in order, stopping at ROW_END.
static constexpr AnimRow fire_rows[] = {
    {0, {0, 1, 2, 3, 4, 5, ROW_END}},
};
// It belongs to no card table, so village_release destroys it by its own call.
static const SpriteRecipe fire_recipe = {
    &village_fire_sprite, 84, 88, 6, SEQUENCE_SPRITE, BUILD_TABLE(fire_cuts), BUILD_TABLE(fire_rows), 4, 0,
};

// A one-frame still picture, cell (0,0) of its file.
struct VillageCardRow {
    Sprite* sprite;
    const char* picture;
    int width, height;
    int x, y;
};

static constexpr VillageCardRow furniture_table[] = {
    {&table_sprite, "table.bmp", 91, 94, 0, 0},
    {&chair_sprite, "chair.bmp", 91, 92, 0, 0},
};

static constexpr VillageCardRow door_table[] = {
    {&tavern_door_closed_sprite, "door_close.bmp", 62, 62, 0, 0},
    {&tavern_door_open_sprite, "door_open.bmp", 62, 62, 0, 0},
    {&house_door_closed_sprite, "door_close2.bmp", 62, 62, 0, 0},
    {&house_door_open_sprite, "door_open.bmp", 62, 62, 0, 0},
};

// Both roof entries use roof.bmp at y 295, one at x -8 and one at x 320. The title card is built
// here on each load and destroyed early by village_title_card_step.
static constexpr VillageCardRow outdoor_table[] = {
    {&village_tree_sprite, "tree.bmp", 280, 250, 0, 0},
    {&tent_sprite, "tent.bmp", 250, 200, 0, 0},
    {&roof_sprites[0], "roof.bmp", 300, 200, -8, 295},
    {&roof_sprites[1], "roof.bmp", 300, 200, 320, 295},
    {&village_title_card, "pathai_note.bmp", 295, 295, 180, 120},
};

// The same shape as VillageCardRow, but it builds a BitmapImage through build_bitmap.
struct VillageImageRow {
    BitmapImage* image;
    const char* picture;
    int width, height;
    int x, y;
};

// In the order they are made.
static constexpr VillageImageRow village_image_table[] = {
    {&square_image, "pathai.bmp", 640, 480, 0, 0},
    {&mountain_view_image, "mountain1.bmp", 640, 480, 0, 0},
    {&sky_image, "sky.bmp", 640, 480, 0, 0},
    {&tavern_image, "Tavern.bmp", 640, 480, 0, 0},
    {&tavern_cover_image, "tavern_cover.bmp", 640, 200, 0, 280},
    {&house_image, "Hero'shouse.bmp", 640, 480, 0, 0},
    {&village_black_image, "black.bmp", 640, 480, 0, 0},
    {&master_house_image, "master_house.bmp", 640, 480, 0, 0},
    {&master_house_cover_image, "master_house_cover.bmp", 640, 480, 0, 0},
    {&house_cover_image, "Hero'housecover.bmp", 640, 480, 0, 0},
    {&east_image, "pathai2.bmp", 640, 480, 0, 0},
};

// Taking the array by reference lets N come from the table itself, so there is no separate count
// to keep in step.
template <size_t N>
static void village_cards_make(const VillageCardRow (&table)[N])
{
    for (const VillageCardRow& row : table)
        build_card(row.sprite, row.picture, row.width, row.height, row.x, row.y);
}

template <size_t N>
static void village_cards_destroy(const VillageCardRow (&table)[N])
{
    for (const VillageCardRow& row : table)
        sprite_destroy(row.sprite);
}

// ---------------------------------------------------------------------------
// Helpers

void village_text(int x, int y, uint32_t colour, const char* text)
{
    // Passing the text through "%s" means it is never read as a format, and snprintf cuts it to
    // the buffer's size.
    std::snprintf(text_buffer, sizeof text_buffer, "%s", text);
    text_draw(text_buffer, x, y, colour, back_surface);
}

void village_texts(const VillageText* texts, int count, uint32_t colour)
{
    for (int i = 0; i < count; ++i)
        village_text(texts[i].x, texts[i].y, colour, texts[i].text);
}

// Only the position changes; the Sprite's frame and everything else about it stay as they were.
void village_hero_place(float x, float y)
{
    hero_sprite.x = x;
    hero_sprite.y = y;
}

// ---------------------------------------------------------------------------
// Load and release

static void village_sounds_load()
{
    hero_battle_sounds_load();
    scene_sounds_load(village_sound_table);
}

// Drawn after the sounds load but before the people and pictures, so it stays on screen while they
// are built.
static void village_loading_screen()
{
    display_fill_surface(back_surface, 0, nullptr);
    bitmap_draw_to_back(&loading_image, 1);
    display_flip_alt();
}

static void village_load()
{
    hero_running = 0;
    hero_state.hero_moving = 0;
    hero_run_anim = 0;
    village_title_counter = 0;
    // The puzzle flags are cleared on every entry, so any puzzle progress in the village lasts
    // only until the scene is left.
    std::memset(hero_state.puzzle_flags, 0, sizeof hero_state.puzzle_flags);

    // Only a save point's return jump arrives with this set.
    float& arrival = save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL];
    // The value is compared exactly to 1.0f and then zeroed, so the saved position is used only
    // once.
    if (arrival == 1.0f) {
        village_hero_place(hero_state.saved_position[0], hero_state.saved_position[1]);
        arrival = 0.0f;
    }

    village_sounds_load();
    village_loading_screen();
    village_people_load();

    build_from_recipe(fire_recipe);
    village_cards_make(furniture_table);
    hero_state.scene_entry_ticks = host_ticks();
    tavern_door_open = 0;
    house_door_open = 0;
    village_cards_make(door_table);

    for (const VillageImageRow& row : village_image_table)
        build_bitmap(row.image, row.picture, row.width, row.height, row.x, row.y);
    village_cards_make(outdoor_table);

    // Only story stage -5 sets up the walk.
    if (hero_state.story_stage == -5)
        village_walk_setup();
    hold_scene_clear(&hero_state);
    // Set last: scene_village checks this flag, so a village_load that has not run to its end
    // would run again on the next call.
    scene_loaded = 1;
}

// The title card goes with the rest, whether or not its frames are over:
// destroying it twice does nothing.
void village_release()
{
    for (const VillageImageRow& row : village_image_table)
        bitmap_destroy(row.image);
    sprite_destroy(&village_fire_sprite);
    village_cards_destroy(furniture_table);
    village_cards_destroy(door_table);
    village_cards_destroy(outdoor_table);
    village_people_release();
}

void village_leave()
{
    // With scene_loaded at 0, the next scene_village call reloads. room_ready is cleared as well,
    // for whatever room code reads it.
    scene_loaded = 0;
    room_ready = 0;
    village_release();
    tavern_door_open = 0;
    house_door_open = 0;
    tavern_door_sound_state = 0;
    house_door_sound_state = 0;
    village_wind_counter = 0;
    // Every sound is stopped before any is deleted.
    sound_stop_all();
    sound_delete_all();
}

// ---------------------------------------------------------------------------
// The frame

static void village_title_card_step()
{
    // The counter starts at 0 on load, so frames with the counter at 0 to 60 each draw the card:
    // 61 frames. The next frame sees 61 and destroys the card, then sets the counter to 67. From
    // then on neither branch runs.
    if (village_title_counter <= VILLAGE_CARD_LAST_SHOWN) {
        ++village_title_counter;
        sprite_draw(&village_title_card, back_surface);
    } else if (village_title_counter == VILLAGE_CARD_DONE) {
        sprite_destroy(&village_title_card);
        village_title_counter = VILLAGE_CARD_GONE;
    }
}

static void village_level_up()
{
    // Only the exact value 1 opens the menu. Item, skill and dialogue menus are shut first so they
    // are not drawn under it.
    if (hero_state.level_up_pending != 1)
        return;
    hero_state.item_menu_open = 0;
    hero_state.skill_menu_open = 0;
    hero_state.dialogue_open = 0;
    level_up_menu(&hero_state, &menu_box_sprite, &battle_record);
}

// previous_room was set at the top of the frame, so this sees any room change made by this frame's
// room code. house_door_open serves both the hero's door and the master's, so it is reset on
// entering the east part. The fire sound stops on every change.
static void village_room_change()
{
    if (current_room == previous_room)
        return;
    if (current_room == VILLAGE_EAST)
        house_door_open = 0;
    sound_stop(snd_village_fire);
}

// The west edge of the square: on to the mountain, the frame not presented.
static bool village_west_exit()
{
    // Only the square has this exit, and only once the hero is left of x -7.5.
    if (current_room != VILLAGE_SQUARE || hero_sprite.x >= -7.5f)
        return false;
    village_leave();
    village_walk_clear();
    current_scene = SCENE_MOUNTAIN;
    // He arrives in the mountain's room 1 at (590, 268).
    current_room = 1;
    village_hero_place(590.0f, 268.0f);
    return true;
}

void scene_village()
{
    if (!scene_loaded)
        village_load();
    // Checked every frame, so the music restarts whenever it has stopped.
    if (!sound_is_playing(village_music))
        sound_play(village_music, SOUND_PLAY_LOOPING);
    display_fill_surface(back_surface, 0, nullptr);
    previous_room = current_room;
    if (hero_state.dialogue_open == 0)
        village_shop_messages_clear();

    // A true result means the scene was left and everything is already freed, so nothing more may
    // be drawn or presented.
    if (village_room_before())
        return;
    keyboard_read();
    // While the run animation is on, the hero's field Sprite is not drawn here.
    if (!hero_run_anim)
        sprite_draw(&hero_sprite, back_surface);
    village_room_front();
    hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);
    village_walk_frame();
    if (village_room_after_hero())
        return;
    battle_overlay();
    village_level_up();
    village_signpost_text();
    if (current_room == VILLAGE_HOUSE)
        village_nap();
    village_walk_notices();
    village_title_card_step();
    village_room_dialogues();
    // This runs after the dialogues, so a room changed by any code above is seen in the same
    // frame.
    village_room_change();
    if (village_west_exit())
        return;

    menus_draw_open(&hero_state);
    if (hero_state.dialogue_open == 1)
        village_text(50, 345, TEXT_YELLOW, "a: Close Dialogue");
    // Reached only when no exit above returned, so only frames that stay in the village are
    // presented.
    frame_end();
}
