/*
 * Runs the title screen one frame per call. The first call after a scene change loads the menu
 * music and pictures. The studio logo then shows for about a second and ends in a flash, after
 * which the title art is drawn over a sideways-scrolling backdrop. On the title, 1 opens the
 * difficulty menu; in the menu, 1 or 2 starts an easy or normal game and 3 closes it. Starting a
 * game frees the title's pictures and every sound, resets menu, battle and control state, writes
 * the preset hero and hands over to room 1 of the first dungeon. title_step runs LOGO, then FIRST,
 * then TITLE.
 */
#include "scenes/story/title.h"

#include "battle/battle_driver.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "ui/menu_order.h"

int32_t title_step;
StoryTimer title_logo_timer;
int32_t difficulty_menu_open;
int32_t title_music;

Sprite studio_logo_sprite;
Sprite title_art_sprite;
Sprite difficulty_art_sprite;
BitmapImage title_backdrop_image;

static const int title_music_volume = 90;
static const int title_music_rate = 11000;
static const float logo_ms = 1000.0f;
static const int logo_x = 170;
static const int logo_y = 130;
static const int menu_box_x = 190;
static const uint32_t menu_wait_ms = 100;
// The wait at the end of each title frame, before the flip.
static const uint32_t frame_ms = 30;

struct TitleLine {
    int x, y;
    const char* text;
};

// Drawn only while the difficulty menu is open, over the menu box placed at menu_box_x.
static constexpr TitleLine difficulty_menu_lines[] = {
    {220, 40, "DIFFICULTY LEVEL"},
    {220, 65, "1. Easy"},
    {220, 85, "2. Normal"},
    {220, 105, "3. Close this Menu"},
};

// Drawn every title frame, after the key checks.
static constexpr TitleLine caption_line = {10, 440, "Press 1 to begin a New Game        Press ESC to Quit"};

// The new game's preset: what the hero carries into the first dungeon.
static const float preset_hp = 100.0f;
static const float preset_mp = 15.0f;
static const int32_t preset_battle_speed = 7;    // overwritten by the equipment's speed at once
static const int32_t preset_thunder_uses = 205;
// Fills pouch slots 0 to 4 in this order; later slots keep what hero_new_game_reset left.
static constexpr int32_t preset_pouch[] = {ITEM_ETHER, ITEM_POTION, ITEM_ANTIDOTE, ITEM_POTION, ITEM_ETHER};
static const int hero_entry_x = 180;
static const int hero_entry_y = 250;

void title_release()
{
    sprite_destroy(&studio_logo_sprite);
    sprite_destroy(&title_art_sprite);
    sprite_destroy(&difficulty_art_sprite);
    bitmap_destroy(&title_backdrop_image);
}

static void title_load()
{
    // sound_load_wav returns the slot kept in title_music, which scene_title checks every frame to
    // restart the music.
    title_music = sound_load_wav("menu.wav", SOUND_CTRL_ALL);
    sound_set_volume(title_music, title_music_volume);
    sound_set_frequency(title_music, title_music_rate);
    build_card(&difficulty_art_sprite, "diff.bmp", 640, 480);
    build_card(&studio_logo_sprite, "qmlogo.bmp", 315, 197);
    build_card(&title_art_sprite, "logo.bmp", 640, 480);
    build_bitmap(&title_backdrop_image, "logo_back.bmp", 640, 480);
    // The menu is closed on every load, so a new visit to the title starts on the title art.
    // scene_loaded then keeps later frames from loading again until title_new_game clears it.
    difficulty_menu_open = 0;
    scene_loaded = 1;
}

static void title_text(const TitleLine& line)
{
    story_text(line.x, line.y, line.text);
}

// The studio logo; true when it has ended (the flash frame is presented then).
static bool title_logo()
{
    // The test comes before the draw, so the last logo frame still shows the logo under the flash.
    const bool over = story_timer_over(&title_logo_timer, logo_ms);
    sprite_draw_at(&studio_logo_sprite, logo_x, logo_y);
    if (!over)
        return false;
    story_timer_clear(&title_logo_timer);
    title_step = TITLE_STEP_FIRST;
    // The logo is needed only once per visit; title_load builds it again when title_new_game sends
    // the game back through a load.
    sprite_destroy(&studio_logo_sprite);
    // This frame is presented here, and scene_title returns at once, so its frame wait and second
    // flip are skipped.
    story_flash();
    display_flip();
    return true;
}

void title_hero_preset(HeroState* hero, uint8_t easy)
{
    hero_new_game_reset(hero);
    hero->difficulty_easy = easy;
    hero->story_stage = 1;
    hero->hp = hero->hp_max = preset_hp;
    hero->mp = hero->mp_max = preset_mp;
    hero->armour = ARMOUR_ENHANCED_LEATHER;
    hero->weapon = WEAPON_ENHANCED_BLADES;
    hero->battle_speed = preset_battle_speed;
    hero->skill_learned[SKILL_BLADE_THROW] = 1;
    hero->thunder_learned = 1;
    hero->thunder_uses = preset_thunder_uses;
    hero->key_items[KEY_TALISMAN_OWNED] = 1;
    hero->key_items[KEY_KINGDOM_MAP_OWNED] = 1;
    for (int slot = 0; slot < int(sizeof preset_pouch / sizeof preset_pouch[0]); ++slot)
        hero->pouch[slot] = preset_pouch[slot];
    // Runs after the weapon and armour are set, so it works on the preset equipment.
    hero_apply_equipment(hero);
}

// Everything of a previous game is forgotten before the preset is written.
static void title_new_game(uint8_t easy)
{
    story_flash();
    title_release();
    // sound_delete_all below drops every loaded sound, so the old slot number must not be kept.
    title_music = 0;
    title_step = TITLE_STEP_LOGO;
    sound_stop_all();
    sound_delete_all();
    scene_loaded = 0;
    room_ready = 0;
    difficulty_menu_open = 0;
    play_time_start = float(host_clock_ms() / 1000);
    current_scene = SCENE_FIRST_DUNGEON;
    current_room = 1;

    // A game that ended otherwise than by a game over (the master's story)
    // may have left a menu's or a battle's state behind.
    menus_reset(&hero_state);
    battle_reset(&hero_state);
    hero_control_reset();
    title_hero_preset(&hero_state, easy);
    // The preset leaves the hero's place alone; this is his entry point in the first dungeon's
    // room 1.
    sprite_set_position(hero_state.field_sprite, hero_entry_x, hero_entry_y);
    clock_wait(menu_wait_ms);
}

static void title_proper()
{
    // One pixel left per frame, before drawing, so the backdrop drifts under the art and the menu.
    bitmap_scroll(&title_backdrop_image, -1, 0);
    bitmap_draw_to_back(&title_backdrop_image, false);
    if (difficulty_menu_open == 1) {
        sprite_hide(&title_art_sprite);
        sprite_show(&difficulty_art_sprite);
        sprite_draw(&difficulty_art_sprite, back_surface);
        // menu_box_sprite is shared with other screens: it is moved to x 190 only for this draw
        // and put back to 0.
        menu_box_sprite.x = float(menu_box_x);
        sprite_draw(&menu_box_sprite, back_surface);
        menu_box_sprite.x = 0.0f;
        for (const TitleLine& line : difficulty_menu_lines)
            title_text(line);
    }
    sprite_draw(&title_art_sprite, back_surface);

    keyboard_read();
    // The menu flag picks which keys count, so the 1 that opens the menu cannot also choose Easy
    // in that frame.
    if (difficulty_menu_open == 0) {
        if (key_take(DIK_1)) {
            story_flash();
            difficulty_menu_open = 1;
            clock_wait(menu_wait_ms);
        }
    } else if (key_take(DIK_1)) {
        title_new_game(1);
    } else if (key_take(DIK_2)) {
        title_new_game(0);
    } else if (key_take(DIK_3)) {
        story_flash();
        difficulty_menu_open = 0;
        sprite_show(&title_art_sprite);
        sprite_hide(&difficulty_art_sprite);
    }
    frame_escape_test();
    title_text(caption_line);
}

void scene_title()
{
    if (!scene_loaded)
        title_load();
    display_fill_surface(back_surface, 0, nullptr);
    // The music is played once at a time and started again when it ends.
    if (!sound_is_playing(title_music))
        sound_play(title_music, 0);

    if (title_step == TITLE_STEP_LOGO) {
        // The keyboard is not read while the logo shows.
        if (title_logo())
            return;
    } else {
        title_proper();
    }

    clock_wait(frame_ms);
    display_flip();
    // FIRST lasts for exactly one title_proper frame after the logo; the step then becomes TITLE.
    if (title_step == TITLE_STEP_FIRST)
        title_step = TITLE_STEP_TITLE;
}
