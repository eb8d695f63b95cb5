/*
 * Plays the opening story scene as a state machine that advances one frame per call of
 * scene_intro. The first call loads everything: a fresh hero record, the sounds, the pictures and
 * the sprites built from the tables below. Every later frame clears the back surface, draws the
 * scaled world map, runs the step chosen by intro_step, then reads keys, waits and flips. Steps
 * advance by calling intro_next, which resets the frame and talk counters. Sub-phases inside a
 * step use intro_kayun_phase or intro_castle_phase, which the step resets before it moves on. The
 * last step calls intro_exit, which frees the scene and switches to the village.
 */
#include "scenes/story/intro.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "scenes/story/story_common.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

// Chosen by intro_run_step each frame; steps 8 and 10 advance by adding one, the others jump to a
// fixed step.
int32_t intro_step;
// Frames counted within the current step or phase; cleared by intro_next and each time
// intro_counted fires.
int32_t intro_frame_counter;
// Counted only by step 0, and intro_next does not clear it; only intro_exit resets it.
int32_t intro_card_counter;
// Sub-phase shared by steps 12, 14, 15 and 17; each of them sets it back to 0 before leaving.
int32_t intro_kayun_phase;
// Counts speech frames or flash frames inside a phase; cleared by intro_next.
int32_t intro_talk_counter;
// Step 18's own phase: 0 rises, 1 to 49 waits, 50 descends, 51 to 70 waits, 71 ends the step.
int32_t intro_castle_phase;
// Volume of the closing music during its fade. It starts at 60 at load and drops by 1 per frame
// from frame 820 of step 20.
int32_t intro_music_volume;
// Size the map is drawn at each frame; the zoom steps grow it and nothing shrinks it again.
float intro_map_width;
float intro_map_height;
// Y of the two guard rows at the castle front; castle_front_move shifts them along with the
// castle.
float intro_guard_upper_y;
float intro_guard_lower_y;
// Four circle positions. Step 15 flies all four to the target, and step 17 reuses the first two.
float intro_circle_x[4];
float intro_circle_y[4];
float intro_circle_target_x;
float intro_circle_target_y;

// Slots filled by scene_sounds_load and zeroed again by intro_exit.
int32_t intro_music;
int32_t intro_fire_sound;
int32_t intro_portal_sound;
int32_t intro_thunder_sound;
int32_t intro_thunder_crack_sound;
int32_t intro_closing_music;

// Full-screen backgrounds, each built at 640 by 480 from intro_image_table.
BitmapImage intro_throne_image;
BitmapImage intro_dark_throne_image;
BitmapImage intro_trans1_image;
BitmapImage intro_trans2_image;
BitmapImage intro_trans3_image;
BitmapImage intro_bed_image;
BitmapImage intro_morning_image;
BitmapImage intro_path_image;
BitmapImage intro_chamber_image;
BitmapImage intro_chamber2_image;
BitmapImage intro_clouds_image;
BitmapImage intro_ice_image;

Sprite intro_map_sprite;
Sprite intro_castle_sprite;
Sprite intro_statue_left_sprite;
Sprite intro_statue_right_sprite;
Sprite intro_thunder_sprite;
Sprite intro_circle_sprite;
Sprite intro_spray_sprite;
Sprite intro_blaze_sprite;
Sprite intro_bed_fire_sprite;
Sprite intro_king_sprite;
Sprite intro_guard_sprite;
Sprite intro_monster_sprite;
Sprite intro_kayun_sprite;
Sprite intro_summon_sprite;
Sprite intro_castle_change_sprite;

Sprite intro_jiran_card;
Sprite intro_note_card;
Sprite intro_castle_card;
Sprite intro_chamber_card;
Sprite intro_pm_card;
Sprite intro_hope_card;
Sprite intro_hope2_card;
Sprite intro_yama_card;

// ---------------------------------------------------------------------------
// Pictures

struct IntroImageRow {
    // Pairs a background global with its picture; intro_load builds each row and intro_release
    // destroys each row.
    BitmapImage* image;
    const char* picture;
};

// Step 16 destroys nine of these early. Only the dark throne, clouds and ice pictures are used
// afterwards.
static constexpr IntroImageRow intro_image_table[] = {
    {&intro_throne_image, "throne_tacht.bmp"},
    {&intro_dark_throne_image, "throne2.bmp"},
    {&intro_trans1_image, "intro_trans1.bmp"},
    {&intro_trans2_image, "intro_trans2.bmp"},
    {&intro_trans3_image, "intro_trans3.bmp"},
    {&intro_bed_image, "tacht_bed.bmp"},
    {&intro_morning_image, "onemorning.bmp"},
    {&intro_path_image, "tacht_path1.bmp"},
    {&intro_chamber_image, "secret_chamber.bmp"},
    {&intro_chamber2_image, "secret_chamber2.bmp"},
    {&intro_clouds_image, "purple_clouds.bmp"},
    {&intro_ice_image, "ice_magic.bmp"},
};

// One-frame pictures: the map, the castle, the summoning chamber and the cards.
struct IntroCardRow {
    Sprite* sprite;
    const char* picture;
    // Size handed to build_card.
    int width, height;
    // Starting position; the map's start of (-200, -140) is the origin of the zoom traces below.
    int x, y;
};

// The map is drawn every frame by scene_intro at intro_map_width by intro_map_height, not at the
// size given here. The castle starts at y -305, the same value as castle_top_y.
static constexpr IntroCardRow intro_card_table[] = {
    {&intro_map_sprite, "./world_map.bmp", 1024, 768, -200, -140},
    {&intro_castle_sprite, "./tacht_castle_front.bmp", 640, 800, 0, -305},
    {&intro_summon_sprite, "summon_chamber.bmp", 640, 1024, 0, 0},
    {&intro_jiran_card, "kindom_jiran.bmp", 300, 300, 150, 120},
    {&intro_note_card, "jiran_note.bmp", 300, 300, 150, 120},
    {&intro_castle_card, "tacht_castle.bmp", 300, 300, 150, 120},
    {&intro_chamber_card, "king'schamber.bmp", 300, 300, 150, 120},
    {&intro_pm_card, "pm_secret.bmp", 300, 300, 150, 120},
    {&intro_hope_card, "hope.bmp", 298, 298, 150, 120},
    {&intro_hope2_card, "hope2.bmp", 298, 298, 150, 120},
    {&intro_yama_card, "yama.bmp", 300, 300, 150, 120},
};

// Each statue has two pictures; step 18 sets current_frame to 1 to show the second.
static constexpr FrameCut statue_left_cuts[] = {
    {"tech_castle_front_statue_left.bmp", 0, 0, 0},
    {"tech_castle_front_statue_left2.bmp", 1, 0, 0},
};
static constexpr FrameCut statue_right_cuts[] = {
    {"tech_castle_front_statue_right.bmp", 0, 0, 0},
    {"tech_castle_front_statue_right2.bmp", 1, 0, 0},
};
static constexpr FrameCut thunder_cuts[] = {
    {"./Particles/thunder1.bmp", 0, 0, 0},
    {"./Particles/thunder2.bmp", 1, 0, 0},
    {"./Particles/thunder3.bmp", 2, 0, 0},
};
// Nine frames, matching the count of 9 in the circle's recipe.
static constexpr FrameCut circle_cuts[] = {
    {"./Particles/purple_circle.bmp", 0, 1, 1}, {nullptr, 1, 0, 1}, {nullptr, 2, 6, 1},
    {nullptr, 3, 5, 0}, {nullptr, 4, 4, 0}, {nullptr, 5, 3, 0}, {nullptr, 6, 2, 0}, {nullptr, 7, 1, 0},
    {nullptr, 8, 0, 0},
};
// Frame 14 is never cut.
static constexpr FrameCut spray_cuts[] = {
    {"./Particles/Purple_Spray.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
    {nullptr, 4, 4, 0}, {nullptr, 5, 5, 0},
    {nullptr, 6, 0, 1}, {nullptr, 7, 1, 1}, {nullptr, 8, 2, 1}, {nullptr, 9, 3, 1}, {nullptr, 10, 4, 1},
    {nullptr, 11, 5, 1},
    {nullptr, 12, 0, 2}, {nullptr, 13, 1, 2},
};
// The row runs through all 15 frame slots that the spray recipe declares.
static constexpr AnimRow spray_rows[] = {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, ROW_END}}};
static constexpr FrameCut fire_cuts[] = {
    {"./Particles/fire.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0},
    {nullptr, 3, 0, 1},                {nullptr, 4, 1, 1}, {nullptr, 5, 2, 1},
};
// Shared by the blaze and the bed fire, which are separate sprites built from the same cuts.
static constexpr AnimRow fire_rows[] = {{0, {0, 1, 2, 3, 4, 5, ROW_END}}};
// Frame 2 is the one step_bed fixes on the king.
static constexpr FrameCut king_cuts[] = {
    {"./Npcs/npc5.bmp", 0, 0, 1}, {nullptr, 1, 1, 1}, {nullptr, 2, 3, 1},
};
// Standing with a blink now and then.
static constexpr AnimRow blink_rows[] = {{0, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, ROW_END}}};
static constexpr FrameCut guard_cuts[] = {
    {"./Npcs/npc4.bmp", 0, 3, 1}, {nullptr, 1, 4, 1}, {nullptr, 2, 3, 0}, {nullptr, 3, 4, 0},
};
// Row 0 plays frames 0 and 1, and row 1 plays frames 2 and 3. Step 17 switches the guards to row
// 1, and they stay there.
static constexpr AnimRow guard_rows[] = {
    {0, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, ROW_END}},
    {1, {2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 3, 2, ROW_END}},
};
// Animated with blink_rows, so frame 1 shows at the same beats as the king's blink.
static constexpr FrameCut monster_cuts[] = {
    {"./Npcs/monster1.bmp", 0, 0, 0}, {nullptr, 1, 1, 0},
};
// Frame 6 is shown at load, frame 0 after the walk back in step 12, and frame 5 in the army step.
static constexpr FrameCut kayun_cuts[] = {
    {"Prime_Minis_p.bmp", 0, 0, 1}, {nullptr, 1, 1, 1}, {nullptr, 2, 2, 1}, {nullptr, 3, 3, 1},
    {nullptr, 4, 0, 0}, {nullptr, 5, 1, 0}, {nullptr, 6, 2, 0}, {nullptr, 7, 3, 0}, {nullptr, 8, 4, 0},
};
static constexpr AnimRow kayun_rows[] = {
    {0, {0, 1, 2, 3, ROW_END}},      // walking up
    {1, {4, 5, 7, 6, ROW_END}},      // walking down
    {2, {4, 8, ROW_END}},            // laughing
};
// Nineteen frames; index 18, the last, is the changed castle that step 18 waits for as
// castle_last_frame.
static constexpr FrameCut castle_change_cuts[] = {
    {"./castle_change1.bmp", 0, 0, 0},   {"./castle_change2.bmp", 1, 0, 0},   {"./castle_change3.bmp", 2, 0, 0},
    {"./castle_change4.bmp", 3, 0, 0},   {"./castle_change5.bmp", 4, 0, 0},   {"./castle_change6.bmp", 5, 0, 0},
    {"./castle_change7.bmp", 6, 0, 0},   {"./castle_change8.bmp", 7, 0, 0},   {"./castle_change9.bmp", 8, 0, 0},
    {"./castle_change10.bmp", 9, 0, 0},  {"./castle_change11.bmp", 10, 0, 0}, {"./castle_change12.bmp", 11, 0, 0},
    {"./castle_change13.bmp", 12, 0, 0}, {"./castle_change14.bmp", 13, 0, 0}, {"./castle_change15.bmp", 14, 0, 0},
    {"./castle_change16.bmp", 15, 0, 0}, {"./castle_change17.bmp", 16, 0, 0}, {"./castle_change18.bmp", 17, 0, 0},
    {"./castle2.bmp", 18, 0, 0},
};
static constexpr AnimRow castle_change_rows[] = {
    {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, ROW_END}},
};

// Made at load, in this order (the castle's change is made in step 16).
static const SpriteRecipe intro_sprite_table[] = {
    {&intro_statue_left_sprite, 290, 300, 2, STATIC_SPRITE, BUILD_TABLE(statue_left_cuts), nullptr, 0, 0, 0},
    {&intro_statue_right_sprite, 290, 300, 2, STATIC_SPRITE, BUILD_TABLE(statue_right_cuts), nullptr, 0, 0, 0},
    {&intro_thunder_sprite, 124, 254, 3, CYCLE_SPRITE, BUILD_TABLE(thunder_cuts), nullptr, 0, 4, 0},
    {&intro_circle_sprite, 44, 44, 9, CYCLE_SPRITE, BUILD_TABLE(circle_cuts), nullptr, 0, 4, 0},
    {&intro_spray_sprite, 42, 36, 15, SEQUENCE_SPRITE, BUILD_TABLE(spray_cuts), BUILD_TABLE(spray_rows), 2, 0},
    {&intro_blaze_sprite, 84, 88, 6, SEQUENCE_SPRITE, BUILD_TABLE(fire_cuts), BUILD_TABLE(fire_rows), 4, 0},
    {&intro_bed_fire_sprite, 84, 88, 6, SEQUENCE_SPRITE, BUILD_TABLE(fire_cuts), BUILD_TABLE(fire_rows), 4, 0},
    {&intro_king_sprite, 56, 70, 3, SEQUENCE_SPRITE, BUILD_TABLE(king_cuts), BUILD_TABLE(blink_rows), 8, 0},
    {&intro_guard_sprite, 56, 70, 4, SEQUENCE_SPRITE, BUILD_TABLE(guard_cuts), BUILD_TABLE(guard_rows), 8, 0},
    {&intro_monster_sprite, 56, 70, 2, SEQUENCE_SPRITE, BUILD_TABLE(monster_cuts), BUILD_TABLE(blink_rows), 8, 0},
    {&intro_kayun_sprite, 56, 72, 9, SEQUENCE_SPRITE, BUILD_TABLE(kayun_cuts), BUILD_TABLE(kayun_rows), 7, 1},
};

// Built in step 16 after the opening pictures are freed, and destroyed at the end of step 18.
static const SpriteRecipe castle_change_recipe = {
    &intro_castle_change_sprite, 640, 800, 19, SEQUENCE_SPRITE, BUILD_TABLE(castle_change_cuts),
    BUILD_TABLE(castle_change_rows), 5, 0,
};

// Where things stand at load.
static const float statue_y = -19.5f;
static const float statue_right_x = 340.0f;
static const float map_width = 1024.0f;
static const float map_height = 768.0f;
static const float guard_upper_y = -120.0f;
static const float guard_lower_y = 350.0f;
// Copied into intro_circle_x and intro_circle_y at load; these are the four starting points of
// step 15's flight.
static constexpr float circle_start[4][2] = {{130, 235}, {265, 310}, {265, 160}, {400, 235}};
static const float circle_target_x = 265.0f;
static const float circle_target_y = 50.0f;
static const int kayun_load_frame = 6;
static const float circle_rest_y = -50.0f;    // where the circle waits between its appearances

// ---------------------------------------------------------------------------
// Sounds

static constexpr SceneSound intro_sound_table[] = {
    {&intro_music, "./Intro.wav", 80, 15000},
    {&intro_fire_sound, "firecc.wav", 50, SCENE_SOUND_AS_LOADED},
    {&intro_portal_sound, "portal.wav", 90, SCENE_SOUND_AS_LOADED},
    {&intro_thunder_sound, "thunder2.wav", 90, SCENE_SOUND_AS_LOADED},
    {&intro_thunder_crack_sound, "thunder_c.wav", 100, SCENE_SOUND_AS_LOADED},
    {&intro_closing_music, "./Maps/Dungeon1/dungeon1_music.wav", 80, 6000},
};

// The fade starts from this value, so at one step per frame it takes 60 frames to reach 0.
static const int closing_music_volume = 60;

// ---------------------------------------------------------------------------

void intro_release()
{
    // Destroys everything the load tables built, plus the castle change sprite built in step 16.
    for (const IntroImageRow& row : intro_image_table)
        bitmap_destroy(row.image);
    for (const IntroCardRow& row : intro_card_table)
        sprite_destroy(row.sprite);
    for (const SpriteRecipe& recipe : intro_sprite_table)
        sprite_destroy(recipe.sprite);
    sprite_destroy(&intro_castle_change_sprite);
}

// A fresh hero record for the village.
static void intro_new_hero()
{
    // hero_new_game advances the threshold from the one it finds.
    hero_state.next_level_exp = 0;
    // Builds the record from the hero start stats; the hero and battle sprites are handed over
    // with it.
    hero_new_game(&hero_state, &hero_sprite, &hero_battle_sprite, HERO_START_STRENGTH, HERO_START_DEFENSE,
                  HERO_START_MAGIC, HERO_START_MAGIC_DEFENSE, 500, 6.0f, 10.0f, HERO_START_MP);
    // Set after hero_new_game, so this value overrides whatever that call leaves.
    hero_state.story_stage = -5;
    battle_record.battle_active = 0;
    battle_record.battle_turn = 0;
    // Every key item is cleared first, so only the two granted next are held.
    std::memset(hero_state.key_items, 0, sizeof hero_state.key_items);
    hero_state.key_items[KEY_BAG_LEVEL] = 1;
    hero_state.key_items[KEY_KINGDOM_MAP_OWNED] = 1;
    // Marks when this record entered the scene.
    hero_state.scene_entry_ticks = host_ticks();
}

// Runs once per entry, because it sets scene_loaded. The loading screen is shown before the slow
// picture and sprite builds. Positions are set only after every sprite is built. The opening music
// starts last, and step 16 waits for it to end.
static void intro_load()
{
    intro_new_hero();
    story_loading_screen();

    scene_sounds_load(intro_sound_table);
    intro_music_volume = closing_music_volume;

    for (const IntroImageRow& row : intro_image_table)
        build_bitmap(row.image, row.picture, 640, 480);
    for (const IntroCardRow& row : intro_card_table)
        build_card(row.sprite, row.picture, row.width, row.height, row.x, row.y);
    for (const SpriteRecipe& recipe : intro_sprite_table)
        build_from_recipe(recipe);

    intro_statue_left_sprite.x = 0.0f;
    intro_statue_left_sprite.y = statue_y;
    intro_statue_right_sprite.x = statue_right_x;
    intro_statue_right_sprite.y = statue_y;
    intro_kayun_sprite.current_frame = kayun_load_frame;
    intro_map_width = map_width;
    intro_map_height = map_height;
    intro_guard_upper_y = guard_upper_y;
    intro_guard_lower_y = guard_lower_y;
    for (int i = 0; i < 4; ++i) {
        intro_circle_x[i] = circle_start[i][0];
        intro_circle_y[i] = circle_start[i][1];
    }
    intro_circle_target_x = circle_target_x;
    intro_circle_target_y = circle_target_y;

    scene_loaded = 1;
    sound_play(intro_music, 0);
}

// ---------------------------------------------------------------------------
// Helpers of the steps

static void intro_next(int32_t step)
{
    // Clears the counters shared by all steps; the phase variables are left for the caller to
    // reset.
    intro_step = step;
    intro_frame_counter = 0;
    intro_talk_counter = 0;
}

// Counts a frame; true once `frames` frames have been counted (the count
// starts again then).
static bool intro_counted(int frames)
{
    // Pre-increment means intro_counted(51) after a reset returns false 50 times and true on the
    // 51st call. The count then starts again from 0.
    if (++intro_frame_counter < frames)
        return false;
    intro_frame_counter = 0;
    return true;
}

// The circle is cut at 44 by 44 but always drawn at this larger size.
static const int circle_draw_width = 94;
static const int circle_draw_height = 74;

static void draw_circle_at(float x, float y)
{
    // Draws at the given point and leaves the sprite's own position alone; steps 15 and 17 use it
    // for the four stored circle positions.
    sprite_draw_scaled_at(&intro_circle_sprite, x, y, circle_draw_width, circle_draw_height);
}

static void draw_circle()
{
    // Draws at the sprite's own position.
    sprite_draw_scaled(&intro_circle_sprite, circle_draw_width, circle_draw_height, back_surface);
}

static void restart_when_stopped(int32_t slot)
{
    // Called every frame, this loops a sound; called once per phase, it starts the sound only if
    // it is silent.
    if (!sound_is_playing(slot))
        sound_play(slot, 0);
}

static void select_row(Sprite* sprite, int row)
{
    // Calling this every frame does not restart the row, because sprite_set_animation runs only
    // when the row changes.
    if (sprite->animation != row)
        sprite_set_animation(sprite, row);
}

// Moves (x, y) `speed` pixels toward the target; true once within 5 pixels,
// where it no longer moves.
static bool fly_toward(float* x, float* y, float target_x, float target_y, float speed)
{
    // Moves along the unit vector. From (130, 235) toward (265, 50): dx 135, dy -185, distance
    // about 229. At speed 2 that moves by about (+1.18, -1.62) per frame, until within 5 pixels.
    const float dx = target_x - *x, dy = target_y - *y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance <= 5.0f)
        return true;
    *x += dx / distance * speed;
    *y += dy / distance * speed;
    return false;
}

static bool within_reach(float x, float y, float target_x, float target_y)
{
    const float dx = target_x - x, dy = target_y - y;
    // The same arrival test as fly_toward, without moving.
    return std::sqrt(dx * dx + dy * dy) <= 5.0f;
}

// Kayun's face is drawn at (15, 268) beside his speech.
static const StoryPortrait kayun_portrait = {&face_kayun_sprite, 15, 268};
static const StoryPortrait no_portrait = {nullptr, 0, 0};

static void kayun_says(std::initializer_list<const char*> lines)
{
    // The line count comes from the list, so one call can show several lines.
    story_say("Prime Minister Kayun:", lines.begin(), int(lines.size()), kayun_portrait);
}

static void guards_say(const char* line)
{
    // One line with no face beside it.
    story_say("Guards:", &line, 1, no_portrait);
}

static void ice_and_clouds()
{
    // The ice scrolls one way and the clouds the other, the clouds drawn over the ice.
    bitmap_scroll(&intro_ice_image, 1, 0);
    bitmap_draw_to_back(&intro_ice_image, false);
    bitmap_scroll(&intro_clouds_image, -1, 0);
    bitmap_draw_to_back(&intro_clouds_image, true);
}

// The castle front: the castle, its statues and the four guards (advanced).
static void castle_front(Sprite* castle)
{
    // The guard is animated once and then drawn four times, so all four guards share one frame.
    sprite_draw(castle, back_surface);
    sprite_draw(&intro_statue_left_sprite, back_surface);
    sprite_draw(&intro_statue_right_sprite, back_surface);
    sprite_animate(&intro_guard_sprite);
    sprite_draw_at(&intro_guard_sprite, 200, intro_guard_lower_y);
    sprite_draw_at(&intro_guard_sprite, 400, intro_guard_lower_y);
    sprite_draw_at(&intro_guard_sprite, 180, intro_guard_upper_y);
    sprite_draw_at(&intro_guard_sprite, 400, intro_guard_upper_y);
}

// The castle front scrolls: the castle, both guard rows and both statues.
static void castle_front_move(Sprite* castle, float dy)
{
    // Moves the castle, both guard rows and both statues together, so they keep their places on
    // the castle front.
    castle->y += dy;
    intro_guard_upper_y += dy;
    intro_guard_lower_y += dy;
    intro_statue_left_sprite.y += dy;
    intro_statue_right_sprite.y += dy;
}

// Trace: from -305, y is moved while it is at or below -4. After 86 moves it is exactly -4.0, and
// the 87th brings it to -0.5, where it stops.
static const float castle_scroll = 3.5f;
static const float castle_rest_y = -4.0f;      // the front has come down once its y is above
static const float castle_top_y = -305.0f;

// ---------------------------------------------------------------------------
// Steps 0 to 6: the map, the kingdom and its castle

static void step_first_card()
{
    sprite_draw(&intro_jiran_card, back_surface);
    // Holds the first card for 81 frames.
    if (++intro_card_counter >= 81)
        intro_next(1);
}

static void step_zoom()
{
    // Each frame the map shifts by (-3, -2) and grows by 3 by 2. From y -140 it passes -400 on the
    // 131st frame, leaving x at -593.
    if (intro_map_sprite.y >= -400.0f) {
        intro_map_sprite.x -= 3;
        intro_map_sprite.y -= 2;
        intro_map_width += 3;
        intro_map_height += 2;
    }
    // Tested after the move, so the step ends on the same frame the map passes -400.
    if (intro_map_sprite.y < -400.0f)
        intro_next(2);
}

static void step_note()
{
    sprite_draw_at(&intro_note_card, 180, 150);
    // Holds the note card for 51 frames.
    if (intro_counted(51))
        intro_next(3);
}

static void step_fast_zoom()
{
    // From x -593, the 59th frame reaches -1006 and ends the step, leaving y at -697.
    intro_map_sprite.x -= 7;
    intro_map_sprite.y -= 5;
    intro_map_width += 10;
    intro_map_height += 8;
    if (intro_map_sprite.x <= -1000.0f)
        intro_next(4);
}

static void step_flash()
{
    // Six frames of flash.
    story_flash();
    if (intro_counted(6))
        intro_next(5);
}

static void step_castle_card()
{
    // Shows the card over the castle front while it is still at the top, for 61 frames.
    castle_front(&intro_castle_sprite);
    sprite_draw_at(&intro_castle_card, 180, 50);
    if (intro_counted(61))
        intro_next(6);
}

static void step_castle_down()
{
    castle_front(&intro_castle_sprite);
    // Scrolls down for 87 frames, then holds for 51; intro_castle_sprite stays at -0.5 until step
    // 17.
    if (intro_castle_sprite.y <= castle_rest_y)
        castle_front_move(&intro_castle_sprite, castle_scroll);
    else if (intro_counted(51))
        intro_next(7);
}

// ---------------------------------------------------------------------------
// Steps 7 to 13: the king's night and the empty chamber

static void step_throne()
{
    bitmap_draw_to_back(&intro_throne_image, true);
    sprite_animate(&intro_guard_sprite);
    sprite_draw_at(&intro_guard_sprite, 20, 100);
    sprite_draw_at(&intro_guard_sprite, 580, 100);
    sprite_draw_at(&intro_guard_sprite, 200, 300);
    sprite_draw_at(&intro_guard_sprite, 400, 300);
    // The king's position is set again every frame; Kayun is drawn at a fixed point without being
    // animated.
    intro_king_sprite.x = 295;
    intro_king_sprite.y = 110;
    sprite_animate(&intro_king_sprite);
    sprite_draw(&intro_king_sprite, back_surface);
    sprite_draw_at(&intro_kayun_sprite, 350, 160);
    // Holds the throne room for 131 frames.
    if (intro_counted(131))
        intro_next(8);
}

// Moves to intro_step + 1, so it serves step 8, which goes to 9, and step 10, which goes to 11.
static void step_picture(BitmapImage* image, int frames)
{
    bitmap_draw_to_back(image, false);
    if (intro_counted(frames))
        intro_next(intro_step + 1);
}

static void step_bed()
{
    // Loops the fire for as long as step 9 runs; step 10 stops it.
    restart_when_stopped(intro_fire_sound);
    bitmap_draw_to_back(&intro_bed_image, false);
    intro_bed_fire_sprite.x = 153;
    intro_bed_fire_sprite.y = 27;
    sprite_animate(&intro_bed_fire_sprite);
    sprite_draw_scaled(&intro_bed_fire_sprite, 32, 34, back_surface);
    // Fixes the king on frame 2 every frame; he is drawn at a point without being animated.
    intro_king_sprite.current_frame = 2;
    sprite_draw_at(&intro_king_sprite, 355, 45);
    if (intro_counted(151))
        intro_next(10);
}

static void step_second_passage()
{
    // Places Kayun for step 11, which draws him at his own position.
    intro_kayun_sprite.x = 280;
    sound_stop(intro_fire_sound);
    step_picture(&intro_trans2_image, 401);
}

static void step_morning()
{
    select_row(&intro_kayun_sprite, 0);
    sprite_animate(&intro_kayun_sprite);
    sprite_draw(&intro_kayun_sprite, back_surface);
    bitmap_draw_to_back(&intro_morning_image, false);
    if (intro_counted(51)) {
        // Start height for step 12's walk up.
        intro_kayun_sprite.y = 380;
        intro_next(12);
    }
}

static void step_empty_chamber()
{
    bitmap_draw_to_back(&intro_path_image, false);
    sprite_animate(&intro_guard_sprite);
    sprite_draw_at(&intro_guard_sprite, 200, 120);
    sprite_draw_at(&intro_guard_sprite, 350, 120);
    intro_kayun_sprite.x = 280;
    sprite_draw(&intro_kayun_sprite, back_surface);

    // Phase 0 walks from y 380 to -260.5 in 183 frames. Phase 1 walks back to 202.5 in 132 frames
    // on row 1, at speed 5. Kayun speaks for 71 frames, then the guards for 41.
    switch (intro_kayun_phase) {
    case 0:    // up into the castle
        sprite_animate(&intro_kayun_sprite);
        intro_kayun_sprite.y -= 3.5f;
        // Reads the counter directly rather than through intro_counted, so the card shows for the
        // first 50 frames of the walk.
        if (intro_frame_counter < 50)
            sprite_draw(&intro_chamber_card, back_surface);
        ++intro_frame_counter;
        if (intro_kayun_sprite.y <= -260.0f) {
            intro_kayun_phase = 1;
            intro_frame_counter = 0;
            sprite_set_animation(&intro_kayun_sprite, 1);
            sprite_set_anim_speed(&intro_kayun_sprite, 5);
        }
        break;
    case 1:    // and back
        sprite_animate(&intro_kayun_sprite);
        intro_kayun_sprite.y += 3.5f;
        if (intro_kayun_sprite.y >= 200.0f) {
            intro_kayun_phase = 2;
            // Fixes Kayun on frame 0 while the two speeches play, since neither later phase
            // animates him.
            intro_kayun_sprite.current_frame = 0;
        }
        break;
    case 2:
        kayun_says({"The King is not in his Chamber!!!"});
        if (intro_counted(71))
            intro_kayun_phase = 3;
        break;
    default:
        guards_say("What!!!");
        if (intro_counted(41)) {
            intro_kayun_phase = 0;
            intro_next(13);
        }
        break;
    }
}

static void step_third_passage()
{
    bitmap_draw_to_back(&intro_trans3_image, false);
    if (intro_counted(281)) {
        // Start height for the walk down in step 14.
        intro_kayun_sprite.y = -100;
        intro_next(14);
    }
}

// ---------------------------------------------------------------------------
// Steps 14 and 15: the summoning

static void step_secret_chamber()
{
    // Phase 0 walks Kayun down from -100. He reaches 232.5 after 95 frames, then chants for 29
    // frames, then the circle appears.
    switch (intro_kayun_phase) {
    case 0: {
        bitmap_draw_to_back(&intro_chamber_image, false);
        bool chanted = false;
        if (intro_kayun_sprite.y < 230.0f) {
            sprite_animate(&intro_kayun_sprite);
            intro_kayun_sprite.y += 3.5f;
        } else if (intro_talk_counter < 29) {
            kayun_says({"URAHNUM!"});
            ++intro_talk_counter;
        } else {
            story_flash();
            restart_when_stopped(intro_portal_sound);
            draw_circle();
            sprite_set_position(&intro_circle_sprite, 260, 250);
            // The phase changes only after Kayun and the card are drawn, so the chant frame is
            // still complete.
            chanted = true;
        }
        sprite_draw(&intro_kayun_sprite, back_surface);
        if (intro_frame_counter < 60)
            sprite_draw_at(&intro_pm_card, 180, 80);
        ++intro_frame_counter;
        if (chanted) {
            intro_kayun_phase = 1;
            intro_frame_counter = 0;
        }
        break;
    }
    // The spray plays in place while the circle drops 5.5 per frame for 31 frames.
    case 1:    // the circle opens
        bitmap_draw_to_back(&intro_chamber2_image, false);
        intro_spray_sprite.x = 260;
        intro_spray_sprite.y = 250;
        sprite_animate(&intro_spray_sprite);
        sprite_draw_scaled(&intro_spray_sprite, 92, 66, back_surface);
        sprite_animate(&intro_circle_sprite);
        intro_circle_sprite.y += 5.5f;
        draw_circle();
        if (intro_counted(31))
            intro_kayun_phase = 2;
        break;
    // One frame: the circle is drawn once more and then parked at circle_rest_y for step 15.
    default:
        bitmap_draw_to_back(&intro_chamber_image, false);
        intro_circle_sprite.y += 5.5f;
        draw_circle();
        intro_circle_sprite.y = circle_rest_y;
        intro_kayun_phase = 0;
        intro_next(15);
        break;
    }
}

static const float summon_gone_y = -500.0f;

static void step_summoning()
{
    // The ice, clouds and summoning chamber form the background of every phase.
    ice_and_clouds();
    sprite_draw(&intro_summon_sprite, back_surface);

    switch (intro_kayun_phase) {
    case 0:    // the circle comes down
        intro_circle_sprite.x = 270;
        draw_circle();
        // From -50 at 4.5 per frame, the circle passes 50 on the 23rd frame; the flash and portal
        // sound then mark its arrival.
        if (intro_circle_sprite.y > 50.0f) {
            story_flash();
            sound_play(intro_portal_sound, 0);
            intro_kayun_phase = 1;
        } else {
            intro_circle_sprite.y += 4.5f;
        }
        sprite_draw_at(&intro_kayun_sprite, 290, 50);
        break;
    case 1:    // Kayun steps down, the chamber rises, he calls the dark forces
        // Kayun animates only while the chamber is still rising, so he stands still during his
        // speech.
        if (intro_summon_sprite.y > summon_gone_y)
            sprite_animate(&intro_kayun_sprite);
        sprite_draw(&intro_kayun_sprite, back_surface);
        // Step 14 left Kayun at y 232.5, so this branch is skipped and the chamber starts rising
        // at once. From 0 it passes -500 after 143 frames.
        if (intro_kayun_sprite.y <= 230.0f) {
            intro_kayun_sprite.y += 3.5f;
        } else if (intro_summon_sprite.y > summon_gone_y) {
            intro_summon_sprite.y -= 3.5f;
        } else if (intro_talk_counter < 181) {
            kayun_says({"I am calling all Dark Forces, wake up its our time to rule now!",
                        "Perform your magic deeds and you will be duly rewarded by me the Dark King Kayun!"});
            ++intro_talk_counter;
        } else {
            restart_when_stopped(intro_thunder_sound);
            story_flash();
            intro_kayun_phase = 2;
            intro_frame_counter = 0;
        }
        break;
    default:    // the dark forces answer
        // Kayun switches to the laughing row while the thunder and the four circles play.
        select_row(&intro_kayun_sprite, 2);
        sprite_animate(&intro_kayun_sprite);
        restart_when_stopped(intro_thunder_crack_sound);
        sprite_animate(&intro_thunder_sprite);
        sprite_draw_scaled_at(&intro_thunder_sprite, 98, 0, 124, 287);
        sprite_draw_scaled_at(&intro_thunder_sprite, 375, 0, 124, 287);
        sprite_draw_scaled_at(&intro_thunder_sprite, 235, -160, 124, 367);
        for (int i = 0; i < 4; ++i) {
            // All four circles converge on the target at 2 pixels per frame; each stops within 5
            // pixels.
            fly_toward(&intro_circle_x[i], &intro_circle_y[i], intro_circle_target_x, intro_circle_target_y, 2.0f);
            draw_circle_at(intro_circle_x[i], intro_circle_y[i]);
        }
        sprite_draw(&intro_kayun_sprite, back_surface);
        kayun_says({"HAHAHAHAHAHAHAHA!!!!"});
        // The laugh lasts 131 frames, then the scene flashes into the castle change.
        if (intro_counted(131)) {
            story_flash();
            intro_next(16);
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Steps 16 to 18: the castle changes

static void step_after_summoning()
{
    // The opening music decides how long this lasts.
    if (sound_is_playing(intro_music)) {
        // While the opening music still plays, each frame shows only the map and a flash.
        story_flash();
        return;
    }
    // Frees the pictures and sprites that no later step draws; the dark throne, clouds, ice, map,
    // castle and cards stay.
    for (BitmapImage* image : {&intro_throne_image, &intro_trans1_image, &intro_trans2_image, &intro_trans3_image,
                               &intro_bed_image, &intro_path_image, &intro_chamber_image, &intro_morning_image,
                               &intro_chamber2_image})
        bitmap_destroy(image);
    for (Sprite* sprite : {&intro_summon_sprite, &intro_bed_fire_sprite, &intro_thunder_sprite})
        sprite_destroy(sprite);
    build_from_recipe(castle_change_recipe);
    // The change sprite starts at the castle's top height, the same as the castle sprite's start.
    sprite_set_position(&intro_castle_change_sprite, 0, int(castle_top_y));
    intro_kayun_phase = 0;
    intro_circle_sprite.y = circle_rest_y;
    intro_next(17);
}

static const int strange_light_frames = 51;
static const int change_flash_frames = 5;

static void step_strange_light()
{
    // The opening music is cut if still playing, and the closing music loops from here to the fade
    // in step 20.
    if (sound_is_playing(intro_music))
        sound_stop(intro_music);
    restart_when_stopped(intro_closing_music);
    castle_front(&intro_castle_sprite);

    if (intro_kayun_phase == 0) {
        // The castle was left at -0.5 by step 6, so this scroll is skipped and the guards speak at
        // once.
        if (intro_castle_sprite.y <= castle_rest_y) {
            castle_front_move(&intro_castle_sprite, castle_scroll);
        } else if (intro_frame_counter < strange_light_frames) {
            guards_say("What's that!!!");
            // For 51 frames the two lights are held at their start points below the screen.
            intro_circle_x[0] = 200;
            intro_circle_y[0] = 500;
            intro_circle_x[1] = 400;
            intro_circle_y[1] = 500;
            ++intro_frame_counter;
        } else {
            // Both lights fly at 7 pixels per frame to the upper guard row. Only the first light's
            // arrival ends the phase.
            fly_toward(&intro_circle_x[0], &intro_circle_y[0], 160, intro_guard_upper_y, 7.0f);
            fly_toward(&intro_circle_x[1], &intro_circle_y[1], 380, intro_guard_upper_y, 7.0f);
            draw_circle_at(intro_circle_x[0], intro_circle_y[0]);
            draw_circle_at(intro_circle_x[1], intro_circle_y[1]);
            if (within_reach(intro_circle_x[0], intro_circle_y[0], 160, intro_guard_upper_y))
                intro_kayun_phase = 1;
        }
    } else if (intro_kayun_phase == 1) {
        // Aligns the change sprite with the castle; step 18 then moves the guards and statues with
        // the change sprite.
        intro_castle_change_sprite.y = intro_castle_sprite.y;
        sprite_hide(&intro_circle_sprite);
        // The portal sound is started only on the first of the five flash frames.
        if (intro_talk_counter == 0)
            restart_when_stopped(intro_portal_sound);
        story_flash();
        select_row(&intro_guard_sprite, 1);
        if (++intro_talk_counter >= change_flash_frames)
            intro_kayun_phase = 2;
    }
    // Tested apart from the chain above, so the wait starts on the same frame the phase becomes 2.
    // The step ends only when the portal sound has finished.
    if (intro_kayun_phase == 2 && !sound_is_playing(intro_portal_sound)) {
        intro_kayun_phase = 0;
        intro_castle_phase = 0;
        intro_next(18);
    }
}

static const int castle_last_frame = 18;

static void step_castle_change()
{
    Sprite* change = &intro_castle_change_sprite;
    // Trace: the phase rises from -0.5 to exactly -305 in 87 frames, then waits 49 frames,
    // counting 1 to 50. It descends to exactly -4 in 86 frames, then waits 20 frames, counting 51
    // to 71, and ends on the frame after.
    if (intro_castle_phase == 0) {
        castle_front_move(change, -castle_scroll);
        if (change->y <= castle_top_y)
            intro_castle_phase = 1;
    } else if (intro_castle_phase == 50) {
        castle_front_move(change, castle_scroll);
        if (change->y >= castle_rest_y)
            intro_castle_phase = 51;
    } else if (intro_castle_phase < 71) {
        ++intro_castle_phase;
    } else {
        // Sets the monsters' row ahead of the army step, which only animates them.
        sprite_set_animation(&intro_monster_sprite, 0);
        sprite_destroy(change);
        intro_next(19);
    }

    // Until the change reaches its last frame, the statues are hidden and switched to their second
    // picture, the change animates, and the portal sound loops at volume 100 and frequency 4000.
    // From the last frame on, the statues are shown again.
    if (change->current_frame != castle_last_frame) {
        sprite_hide(&intro_statue_left_sprite);
        sprite_hide(&intro_statue_right_sprite);
        intro_statue_left_sprite.current_frame = 1;
        intro_statue_right_sprite.current_frame = 1;
        sprite_animate(change);
        sound_set_volume(intro_portal_sound, 100);
        sound_set_frequency(intro_portal_sound, 4000);
        restart_when_stopped(intro_portal_sound);
    } else {
        sprite_show(&intro_statue_left_sprite);
        sprite_show(&intro_statue_right_sprite);
    }
    castle_front(change);
}

// ---------------------------------------------------------------------------
// Steps 19 to 22: the army, hope, and back over the map

static void step_army()
{
    ice_and_clouds();
    bitmap_draw_to_back(&intro_dark_throne_image, true);
    // Kayun is held on frame 5 and drawn without animation.
    intro_kayun_sprite.current_frame = 5;
    sprite_draw_at(&intro_kayun_sprite, 300, 150);
    sprite_animate(&intro_monster_sprite);
    // Three rows of eight monsters, 55 pixels apart and 50 pixels between rows. The last one sits
    // at (485, 370).
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 8; ++k)
            sprite_draw_at(&intro_monster_sprite, 100.0f + 55.0f * float(k), 270.0f + 50.0f * float(row));
    const int frame = ++intro_frame_counter;
    // The speech appears from frame 180, and the step ends at frame 480, after 300 frames of
    // speech.
    if (frame >= 180)
        kayun_says({"LISTEN WELL FORCES OF DARKNESS. OUR TIME HAS COME TO RULE", "THE KINGDOM OF JIRAN.",
                    "GO AND SPREAD FEAR AND UNREST AND CREATE HAVOCS IN THIS ISLAND FOR",
                    "THOSE WHO TRY TO OPPOSE US."});
    if (frame >= 480) {
        story_flash();
        intro_next(20);
    }
}

static void step_hope()
{
    const int frame = ++intro_frame_counter;
    // For frames 1 to 479 the blaze and first card play over the ice and clouds, with the fire
    // sound looping.
    if (frame < 480) {
        restart_when_stopped(intro_fire_sound);
        ice_and_clouds();
        intro_blaze_sprite.x = -50;
        intro_blaze_sprite.y = -50;
        sprite_animate(&intro_blaze_sprite);
        sprite_draw_scaled(&intro_blaze_sprite, 740, 780, back_surface);
        sprite_draw(&intro_hope_card, back_surface);
        return;
    }
    sound_stop(intro_fire_sound);
    bitmap_draw_to_back(&black_overlay, false);
    sprite_draw(&intro_hope2_card, back_surface);
    // From frame 820 the closing music fades one unit per frame from 60, so the last step begins
    // at frame 879.
    if (frame >= 820) {
        intro_music_volume -= 1;
        sound_set_volume(intro_closing_music, intro_music_volume);
        if (intro_music_volume <= 0) {
            sound_stop(intro_closing_music);
            intro_next(INTRO_LAST_STEP);
        }
    }
}

// Into the home village with the fresh record; no hero is placed.
static void intro_exit()
{
    // Releases every picture and sprite, stops and deletes all sounds, and zeroes the sound slots.
    // Clearing scene_loaded makes the next entry load again. The counters and phases are reset, so
    // a new intro starts at step 0.
    story_flash();
    intro_kayun_phase = 0;
    intro_circle_sprite.y = circle_rest_y;
    intro_release();
    sound_stop_all();
    sound_delete_all();
    intro_step = 0;
    for (const SceneSound& sound : intro_sound_table)
        *sound.holder = 0;
    scene_loaded = 0;
    room_ready = 0;
    // The village opens at room 1, with room_ready cleared.
    current_scene = SCENE_VILLAGE;
    hero_state.key_items[KEY_BAG_LEVEL] = 1;
    current_room = 1;
    intro_card_counter = 0;
    intro_frame_counter = 0;
    intro_talk_counter = 0;
    intro_castle_phase = 0;
}

static void step_back_over_map()
{
    // The map scrolls back by 7 per frame, keeping the size it grew to. From x -1006 it passes
    // -185 after 118 frames, and from y -697 it passes -620 after 12.
    if (intro_map_sprite.x <= -185.0f)
        intro_map_sprite.x += 7;
    if (intro_map_sprite.y <= -620.0f)
        intro_map_sprite.y += 7;
    if (intro_map_sprite.x > -185.0f) {
        sprite_draw(&intro_yama_card, back_surface);
        // The last card shows for 80 frames once the map is back, then the scene ends.
        if (intro_counted(80))
            intro_exit();
    }
}

static void intro_run_step()
{
    // A step value outside the cases does nothing, leaving only the map on screen.
    switch (intro_step) {
    case 0: step_first_card(); break;
    case 1: step_zoom(); break;
    case 2: step_note(); break;
    case 3: step_fast_zoom(); break;
    case 4: step_flash(); break;
    case 5: step_castle_card(); break;
    case 6: step_castle_down(); break;
    case 7: step_throne(); break;
    case 8: step_picture(&intro_trans1_image, 401); break;
    case 9: step_bed(); break;
    case 10: step_second_passage(); break;
    case 11: step_morning(); break;
    case 12: step_empty_chamber(); break;
    case 13: step_third_passage(); break;
    case 14: step_secret_chamber(); break;
    case 15: step_summoning(); break;
    case 16: step_after_summoning(); break;
    case 17: step_strange_light(); break;
    case 18: step_castle_change(); break;
    case 19: step_army(); break;
    case 20: step_hope(); break;
    case INTRO_LAST_STEP: step_back_over_map(); break;
    default: break;
    }
}

void scene_intro()
{
    // The load runs on the first frame of each entry, before that frame is drawn.
    if (!scene_loaded)
        intro_load();

    // The map is drawn first on every frame, under whatever the step draws.
    display_fill_surface(back_surface, 0, nullptr);
    sprite_draw_scaled(&intro_map_sprite, int(intro_map_width), int(intro_map_height), back_surface);
    intro_run_step();
    keyboard_read();
    clock_wait(30);
    display_flip();
    frame_escape_test();
}
