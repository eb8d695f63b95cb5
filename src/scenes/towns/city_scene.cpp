/*
 * Runs the port city one frame per call of scene_city. The first frame after entry loads the city
 * (while scene_loaded is clear), then keeps the music and fire sounds going and lets city_room_run
 * set up the room and take exits. After that it moves and draws the hero, the birds, the people,
 * the title card and the menus. File-scope globals hold the city's pictures, sound slots and
 * timers. city_leave frees them, zeroes the sound holders and load flags, and names the next scene
 * and room. objects_free is shared by load, leave and release.
 */
#include "scenes/towns/city_scene.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "hero/status_upkeep.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "scenes/towns/city_inn_dock.h"
#include "scenes/towns/city_npcs.h"
#include "scenes/towns/city_pool.h"
#include "scenes/towns/city_rooms.h"
#include "ui/battle_overlay.h"
#include "ui/menu_common.h"
#include "ui/menu_order.h"

Sprite city_title_card;
int32_t city_title_card_counter;
Sprite city_panel_sprite;
BitmapImage city_black_image;
int32_t snd_city_music;
int32_t city_music_volume;
int32_t snd_city_door;
int32_t snd_city_fire;
int32_t snd_city_bell;
int32_t snd_city_sea;
int32_t snd_city_heal;
int32_t door_open_frames;
InnSleepTimer inn_sleep_timer;
int32_t ship_departing;
BirdFlock bird_flock;

namespace {

constexpr int AS_LOADED = SCENE_SOUND_AS_LOADED;

// In load order, then the hero's battle sounds.
const SceneSound city_sound_loads[] = {
    {&snd_city_music, "./Maps/PathongCity/pmusic.wav", CITY_MUSIC_VOLUME, 11000},
    {&snd_city_door, "door2.wav", 100, AS_LOADED},
    {&snd_city_fire, "firecc.wav", 50, AS_LOADED},
    {&snd_city_bell, "bell.wav", AS_LOADED, AS_LOADED},
    {&snd_city_sea, "./Maps/NorthGreenForest/river.wav", 80, AS_LOADED},
};

// The city's own sound holders, cleared when it is left.
int32_t* const city_sound_holders[] = {
    &snd_city_music, &snd_city_door, &snd_city_fire, &snd_city_bell, &snd_city_sea, &snd_city_heal,
};

// Rooms with a fire burning, and rooms under the open sky.
constexpr int32_t fire_rooms[] = {3, 4, 6};
constexpr int32_t sky_rooms[] = {7, 11, 12, 13};

void sounds_load()
{
    scene_sounds_load(city_sound_loads);
    hero_battle_sounds_load();
    // Must follow hero_battle_sounds_load: the heal slot is copied from the hero's battle sounds,
    // not loaded by the city.
    snd_city_heal = hero_state.battle_sounds[BATTLE_SOUND_HEAL2];
    city_music_volume = CITY_MUSIC_VOLUME;
}

// Everything the city made, freed; the room's walls and draw list cleared.
void objects_free()
{
    // Once title_card has destroyed the card the counter reads CITY_TITLE_CARD_GONE, and this
    // skips destroying it again.
    if (city_title_card_counter != CITY_TITLE_CARD_GONE) {
        sprite_destroy(&city_title_card);
        city_title_card_counter = 0;
    }
    city_room_clear();
    city_npcs_leave_scene();
    city_pool_free_all();
    bird_flock_free(&bird_flock);
    sprite_destroy(&city_panel_sprite);
    bitmap_destroy(&city_black_image);
}

void city_load()
{
    // Frees whatever an earlier visit left before anything is built anew.
    objects_free();
    hero_run_anim = 0;
    hero_running = 0;
    // The loading picture is flipped onto the screen before the slow file loads begin.
    bitmap_draw_to_back(&loading_image, 1);
    display_flip_alt();

    bird_flock_load(&bird_flock);
    build_bitmap(&city_black_image, "black.bmp", 640, 480);
    build_card(&city_panel_sprite, "./window.bmp", 638, 198);
    sounds_load();
    build_card(&city_title_card, "./Maps/PathongCity/ptnote.bmp", 295, 295, 180, 120);
    city_title_card_counter = 0;
    city_npcs_walkers_load();
    // Set last; only city_leave clears it, so the city loads once per visit.
    scene_loaded = 1;
}

void ambience()
{
    // city_sound_start plays only a stopped sound, so calling it every frame never restarts the
    // loop.
    city_sound_start(snd_city_music, SOUND_PLAY_LOOPING);
    if (scene_room_in(current_room, fire_rooms))
        city_sound_start(snd_city_fire, SOUND_PLAY_LOOPING);
    else
        sound_stop(snd_city_fire);
}

// The room's people and services, and the scripted sequences of the inn and
// the dock. True when the scene was left.
bool room_services()
{
    city_room_fire_draw();
    // A true save point ends the frame at once, before the people are served.
    if (current_room == CITY_ROOM_INN && city_save_point())
        return true;
    city_npcs_serve(current_room);
    if (!hero_state.npc_menu_action)
        return false;
    // Only a pending menu action starts the inn's night or the ship's departure; the ship's result
    // ends the frame when the scene is left.
    if (current_room == CITY_ROOM_INN)
        city_inn_night();
    else if (current_room == CITY_ROOM_DOCK)
        return city_ship_departure();
    return false;
}

void title_card()
{
    // The counter starts at 0, so draws happen at counts 0 to 60, which is 61 frames. The next
    // frame, at 61, destroys the card and jumps the counter to 67, after which neither branch
    // runs.
    if (city_title_card_counter < CITY_TITLE_CARD_FRAMES) {
        ++city_title_card_counter;
        sprite_draw(&city_title_card, back_surface);
    } else if (city_title_card_counter == CITY_TITLE_CARD_FRAMES) {
        sprite_destroy(&city_title_card);
        city_title_card_counter = CITY_TITLE_CARD_GONE;
    }
}

} // namespace

void scene_city()
{
    display_fill_surface(back_surface, 0, nullptr);
    if (!scene_loaded)
        city_load();
    ambience();
    city_npcs_walkers_room(current_room);
    // An exit taken here returns before input and drawing, so that frame gets no frame_end.
    if (city_room_run())
        return;

    keyboard_read();
    Sprite* hero = hero_state.field_sprite;
    // The hero is hidden first, so he is left out of the draw while the map is open.
    sprite_hide(hero);
    if (!hero_state.npc_menu_action)
        hero_control(&hero_state);
    if (!hero_state.map_open) {
        sprite_show(hero);
        draw_list_draw(&draw_list, draw_list.count);
    }
    if (scene_room_in(current_room, sky_rooms))
        bird_flock_draw(&bird_flock);
    // Birds move every frame, even indoors, but are drawn only in the open-sky rooms 7, 11, 12 and
    // 13.
    bird_flock_move(&bird_flock);
    battle_overlay();
    hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);

    if (room_services())
        return;
    city_npcs_walk();
    title_card();
    menus_draw(&hero_state, MENUS_KEEP_DIALOGUE);

    bitmap_draw_to_back(&city_black_image, 1);
    frame_end();
}

void city_leave(int32_t scene, int32_t room)
{
    objects_free();
    sound_stop_all();
    sound_delete_all();
    // Holders are zeroed after every sound is deleted, so none keeps naming a deleted sound.
    for (int32_t* holder : city_sound_holders)
        *holder = 0;
    door_open_frames = 0;
    city_music_volume = 0;
    ship_departing = 0;
    inn_sleep_timer = InnSleepTimer{};
    // His service ends with the city. The city opens no holder of its own,
    // so the hold has nothing else of it to end.
    hero_state.npc_menu_action = 0;
    current_scene = scene;
    current_room = room;
    previous_room = 0;
    // Both flags cleared so the next entry reloads the city and reruns the room's set-up.
    scene_loaded = 0;
    room_ready = 0;
}

void city_leave_north()
{
    // city_leave places no hero, so the gate exit sets his position itself.
    city_leave(SCENE_SOUTH_FOREST, 25);
    hero_state.field_sprite->x = 272.0f;
    hero_state.field_sprite->y = 420.0f;
}

void city_sound_start(int32_t id, int32_t flags)
{
    if (sound_status(id) == 0)
        sound_play(id, flags);
}

void city_release()
{
    // Unlike city_leave, this leaves sounds and the scene and room numbers untouched.
    objects_free();
}
