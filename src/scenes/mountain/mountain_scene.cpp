/*
 * Runs the mountain scene one frame per call of scene_mountain. The scene loads on the first call
 * or after any way out; then the sky and the room are drawn, followed by the hero, monsters,
 * overlays and menus. After the present, the room change and the village edge are handled. Every
 * way out goes through scene_release, which frees the scene's pictures and Sprites and sets
 * scene_loaded to 0. scene_loaded is tested after each step that may leave, so the rest of that
 * frame draws nothing and the next call loads afresh.
 */
#include "scenes/mountain/mountain_scene.h"


#include "battle/battle_common.h"
#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scenes/mountain/monster_rooms.h"
#include "scenes/mountain/mountain_bats.h"
#include "scenes/mountain/mountain_chest.h"
#include "scenes/mountain/mountain_father.h"
#include "scenes/mountain/mountain_monsters.h"
#include "scenes/mountain/mountain_paths.h"
#include "scenes/mountain/mountain_puzzle.h"
#include "scenes/mountain/mountain_save.h"
#include "scenes/mountain/mountain_shared.h"
#include "scenes/scene_shared.h"
#include "ui/battle_overlay.h"
#include "ui/menu_order.h"

namespace {

// ---------------------------------------------------------------------------
// The load

constexpr int AS_LOADED = SCENE_SOUND_AS_LOADED;

constexpr SceneSound scene_sounds[] = {
    {&snd_mountain_hit, "./Monsters/hit.wav", 70, AS_LOADED},
    {&snd_door, "door.wav", AS_LOADED, AS_LOADED},
    {&snd_mountain_portal, "portal.wav", 70, AS_LOADED},
    {&snd_mountain_snake, "./Monsters/snake.wav", 70, AS_LOADED},
};
constexpr SceneSound wing_sound = {&snd_bat_wings, "./Monsters/birdwings2.wav", 80, AS_LOADED};
constexpr SceneSound effect_sounds[] = {
    {&snd_mountain_slice, "./slice.wav", 70, 4000},
    {&snd_mountain_hit2, "./Monsters/hit2.wav", 70, AS_LOADED},
    {&snd_mountain_firec, "firec.wav", 100, AS_LOADED},
    {&snd_mountain_spray, "spray.wav", 50, AS_LOADED},
    {&snd_mountain_ice, "ice.wav", AS_LOADED, AS_LOADED},
};
constexpr SceneSound wind_sound = {&snd_wind, "wind.wav", 40, AS_LOADED};
constexpr SceneSound music = {&snd_mountain_music, "mountain.wav", 60, 15000};
constexpr SceneSound father_music = {&snd_mountain_music, "menu.wav", 0, 11000};

// The ids the ways out forget.
int32_t* const scene_sound_ids[] = {
    &snd_mountain_music, &snd_mountain_portal, &snd_mountain_snake, &snd_mountain_hit, &snd_mountain_hit2,
    &snd_mountain_firec, &snd_mountain_spray, &snd_mountain_slice, &snd_mountain_ice, &snd_bat_wings,
};

void battle_sounds_load()
{
    hero_battle_sounds_load();
    // Copied after hero_battle_sounds_load, so snd_slice and snd_sword name the hero's freshly
    // loaded sounds.
    snd_slice = hero_state.battle_sounds[BATTLE_SOUND_SLICE];
    snd_sword = hero_state.battle_sounds[BATTLE_SOUND_SWORD];
}

int32_t& title_card_frames()
{
    return mountain_title_card.game_ints[TITLE_CARD_INT_FRAMES];
}

void scene_load()
{
    // The title card counter restarts at 0, so each load shows the card again from its first
    // frame.
    title_card_frames() = 0;
    hero_state.dialogue_open = 0;
    hold_scene_clear(&hero_state);
    hero_run_anim = 0;
    hero_running = 0;
    talisman_sprites_make();
    scene_sounds_load(scene_sounds);
    bat_flock_make();
    mountain_card_remake(&mountain_game_over_sprite, "game_over.bmp", 299, 299);
    mountain_card_remake(&cave_door_sprite, "cave_door_south.bmp", 299, 199);
    scene_sound_load(wing_sound);
    hero_state.scene_entry_ticks = host_ticks();
    scene_sounds_load(effect_sounds);

    // The loading picture is drawn and flipped partway through, so it shows while the father's
    // pictures, the cards and the remaining sounds and images load.
    display_fill_surface(back_surface, 0, nullptr);
    bitmap_draw_to_back(&loading_image, true);
    display_flip_alt();

    father_load();
    mountain_card_remake(&mountain_title_card, "wind_note.bmp", 295, 295, 180, 120);
    father_cast_cards_make();
    battle_sounds_load();
    scene_sound_load(wind_sound);
    // The menu tune replaces the mountain music only when the scene loads during the father's
    // walk; mountain_music_load brings the usual music in later.
    scene_sound_load(hero_state.story_stage == STAGE_FATHER_WALK ? father_music : music);
    mountain_image_remake(&mountain_dead_backdrop, "dead.bmp");
    mountain_image_remake(&mountain_room1_background, "mountain1.bmp");
    mountain_image_remake(&mountain_sky, "sky.bmp");
    mountain_image_remake(&mountain_black_overlay, "black.bmp");
    // Set last; scene_mountain skips the load on every later call until a way out clears it.
    scene_loaded = 1;
}

// ---------------------------------------------------------------------------
// The frame's pieces

// Whether the wind may blow in the current room: the wind spots of the
// Talisman's chain are silent until the spot before them has been used.
bool wind_blows()
{
    const uint8_t* flags = hero_state.puzzle_flags;
    // With no bytes set, room 6 is silent and rooms 9, 17, 21 and 32 blow. Using room 6 sets byte
    // 0, after which room 6 blows and room 9 falls silent. Each later chain room falls silent once
    // the byte before it is set, and stays silent.
    switch (current_room) {
    case 6:
        return flags[0] == 1;
    case 9:
        return flags[0] == 0;
    case 17:
        return flags[1] == 0;
    case 21:
        return flags[2] == 0;
    case 32:
        return flags[3] == 0;
    default:
        return true;
    }
}

constexpr int32_t WIND_PERIOD = 100;

void ambience()
{
    // The wind is played only when the counter is 0 and the wind is not already playing. The
    // counter wraps from 99 to 0, so a new play starts at most once every 100 frames in which the
    // wind may blow, and the counter stands still in silent rooms.
    if (wind_blows()) {
        if (wind_counter == 0 && !sound_is_playing(snd_wind))
            sound_play(snd_wind, 0);
        wind_counter += 1;
        if (wind_counter >= WIND_PERIOD)
            wind_counter = 0;
    }
    // Music starts only from story stage 1.
    if (hero_state.story_stage >= 1)
        battle_sound_start(snd_mountain_music);
}

// The rooms whose cave mouth covers the hero, with the cover's x.
struct CaveDoor {
    int8_t room;
    float x;
};
constexpr CaveDoor cave_doors[] = {
    {5, 0}, {6, 223}, {7, 223}, {8, 340}, {15, 295}, {16, 295}, {22, 0}, {26, 295}, {29, 295},
};
constexpr float CAVE_DOOR_Y = 281;

void cave_doors_draw()
{
    for (const CaveDoor& door : cave_doors) {
        // The current room's cover waits for room_ready to be 1, while the cover of previous_room
        // is drawn whatever room_ready is. Rooms 5 and 22 put it at the left edge.
        if ((current_room == door.room && room_ready == 1) || previous_room == door.room) {
            cave_door_sprite.x = door.x;
            cave_door_sprite.y = CAVE_DOOR_Y;
            sprite_draw(&cave_door_sprite, back_surface);
        }
    }
}

void title_card()
{
    int32_t& frames = title_card_frames();
    // The card is drawn and counted on frames 0 to TITLE_CARD_LAST, that is on TITLE_CARD_LAST + 1
    // frames. On the frame after, its Sprite is destroyed and the counter set to TITLE_CARD_GONE.
    if (frames <= TITLE_CARD_LAST) {
        frames += 1;
        sprite_draw(&mountain_title_card, back_surface);
    } else if (frames == TITLE_CARD_LAST + 1) {
        sprite_destroy(&mountain_title_card);
        frames = TITLE_CARD_GONE;
    }
}

// ---------------------------------------------------------------------------
// Ways out

// Frees every picture and Sprite the scene has made.
void objects_free()
{
    father_clear();
    talisman_sprites_free();
    bat_flock_free();
    sprite_destroy(&cave_door_sprite);
    sprite_destroy(&mountain_game_over_sprite);
    sprite_destroy(&mountain_title_card);
    for (BitmapImage* image : {&mountain_sky, &mountain_room1_background, &mountain_room_background,
                               &mountain_black_overlay, &mountain_dead_backdrop})
        bitmap_destroy(image);
    mountain_paths_free();
    mountain_monster_rooms_free();
    for (MonsterRecord& monster : room_monsters)
        monster_reset(&monster);
    mountain_monsters_free();
}

// What every way out does: the scene forgotten, to be loaded afresh.
void scene_release(bool keep_puzzle)
{
    objects_free();
    mountain_hero_prev_x = 0;
    mountain_hero_prev_y = 0;
    mountain_hero_held_at_read = 0;
    // Only the return point keeps the puzzle bytes; the village, title and portal ways out clear
    // every one of them.
    if (!keep_puzzle)
        for (uint8_t& flag : hero_state.puzzle_flags)
            flag = 0;
    wind_counter = 0;
    for (int32_t* id : scene_sound_ids)
        *id = 0;
    scene_loaded = 0;
    // The next scene_mountain call reloads the scene, and room_ready 0 keeps the current room's
    // cave cover from drawing.
    room_ready = 0;
}

// Every sound stopped and every slot emptied.
void sounds_release()
{
    sound_stop_all();
    sound_delete_all();
}

void leave_for_village()
{
    // Only stage 0 is raised to 1; a negative stage stays as it is.
    if (hero_state.story_stage == 0)
        hero_state.story_stage = 1;
    sounds_release();
    // The back surface is left black, and the hero enters village room 1 at (5, 223).
    display_fill_surface(back_surface, 0, nullptr);
    scene_release(false);
    current_scene = SCENE_VILLAGE;
    current_room = 1;
    hero_state.field_sprite->x = 5;
    hero_state.field_sprite->y = 223;
}

void leave_for_title()
{
    sounds_release();
    // A later game over starts its timer from 0. The three menus are closed and the hero's battle
    // run speed is zeroed before game_over_to_title.
    game_over_timer = 0;
    hero_state.status_menu_open = 0;
    hero_state.skill_menu_open = 0;
    hero_state.item_menu_open = 0;
    scene_release(false);
    hero_state.battle_sprite->game_floats[HERO_BATTLE_FLOAT_RUN_SPEED] = 0;
    for (MonsterRecord& monster : room_monsters)
        monster.counted_dead = 0;
    game_over_to_title();
}

// One frame of the game over; the frame that takes the timer past its last
// leaves for the title at once.
void game_over()
{
    dying_hero_frame(game_over_timer, &mountain_dead_backdrop, &mountain_game_over_sprite);
    // Once the sword has died away every sound stays stopped.
    if (!sound_is_playing(hero_state.battle_sounds[BATTLE_SOUND_SWORD]))
        sound_stop_all();
    // leave_for_title clears scene_loaded, which frame_rest tests right after game_over.
    if (game_over_timer > DYING_HERO_LAST_FRAME)
        leave_for_title();
}

// After the present, when an exit changed the room on this frame.
void room_change()
{
    // Runs only when an exit changed current_room this frame; previous_room is only compared here,
    // not changed.
    if (current_room == previous_room)
        return;
    battle_record.monsters_alive = 0;
    battle_record.battle_monster_count = 0;
    const uint8_t* flags = hero_state.puzzle_flags;
    // Entering 17, 21 or 32 before that room's own byte is set stops the wind carried from the
    // last room. ambience may start it again where wind_blows allows, e.g. room 17 while byte 1 is
    // still 0.
    if ((current_room == 17 && flags[2] == 0) || (current_room == 21 && flags[3] == 0) ||
        (current_room == 32 && flags[4] == 0))
        sound_stop(snd_wind);
    // The wings' frequency and volume are set only on entering 5, 10 or 17, but the wings are
    // stopped on every room change.
    if (current_room == 5 || current_room == 10 || current_room == 17) {
        sound_set_frequency(snd_bat_wings, 11000);
        sound_set_volume(snd_bat_wings, 80);
    }
    sound_stop(snd_bat_wings);
    for (MonsterRecord& monster : room_monsters)
        monster.counted_dead = 0;
    hero_state.equipment_changed = 0;
}

constexpr float VILLAGE_EDGE_X = 600;

void rooms()
{
    // A path room runs first. When its exit has moved current_room into a monster room and the
    // scene is still loaded, that monster room's frame runs in the same call.
    if (mountain_path_room(current_room)) {
        mountain_paths_frame();
        // A path room's exit into a monster room sets that room up at once.
        if (scene_loaded && mountain_monster_room(current_room))
            mountain_monster_room_frame();
    } else if (mountain_monster_room(current_room)) {
        mountain_monster_room_frame();
    }
}

// Everything after the room on a frame that stays in the scene.
void frame_rest()
{
    hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);
    monster_status_update(&room_monsters[0], &room_monsters[1], &room_monsters[2], &battle_record, &hero_state);
    keyboard_read();
    Sprite* field = hero_state.field_sprite;
    // The position before hero_control moves him, cut toward zero to whole numbers: x 123.7 is
    // kept as 123.0.
    mountain_hero_prev_x = float(int32_t(field->x));
    mountain_hero_prev_y = float(int32_t(field->y));
    mountain_hero_held_at_read = hero_held(&hero_state) ? 1 : 0;
    father_draw_behind();
    // Control stops at 0 HP or below and at a negative story stage.
    if (hero_state.hp > 0 && hero_state.story_stage >= 0)
        hero_control(&hero_state);
    father_steps();
    // Layers in order: father behind the hero, the hero, father's steps, the path rooms' front
    // layer, then cave covers and bats over him.
    mountain_paths_front_layer();
    cave_doors_draw();
    bat_flock_frame();
    // A game over this frame may end in leave_for_title, after which nothing more is drawn.
    if (hero_state.hp <= 0) {
        game_over();
        if (!scene_loaded)
            return;
    }
    battle_overlay();
    father_talk();
    title_card();
    father_cast_cards();
    talisman_prompt();
    chest_step();
    save_icon_step();
    // chest_step or save_icon_step may have left the scene (save_icon_step through the return
    // point), and then the flash, menus and overlay are skipped.
    if (!scene_loaded)
        return;
    if (portal_flash == 1)
        bitmap_draw_to_back(&flash_image, true);
    menus_draw(&hero_state, MENUS_KEEP_DIALOGUE);
    // Rooms 23 and 33 get no black overlay.
    if (current_room != 23 && current_room != 33)
        bitmap_draw_to_back(&mountain_black_overlay, true);
}

} // namespace

void scene_mountain()
{
    if (!scene_loaded)
        scene_load();
    display_fill_surface(back_surface, 0, nullptr);
    // The sky scrolls by -1 in x on every frame, before the room is drawn.
    bitmap_scroll(&mountain_sky, -1, 0);
    bitmap_draw_to_back(&mountain_sky, false);
    // Ambience is skipped once HP is 0 or below.
    if (hero_state.hp > 0)
        ambience();
    rooms();
    // A way out taken above leaves the rest of the frame black.
    if (scene_loaded)
        frame_rest();
    // The 30 ms wait comes before the flip; the room change and the village edge test run after
    // it, on the room just shown.
    clock_wait(30);
    display_flip();
    if (scene_loaded) {
        room_change();
        // In room 1, reaching x 600 or more leads to the village.
        if (current_room == 1 && hero_state.field_sprite->x >= VILLAGE_EDGE_X)
            leave_for_village();
    }
    // The escape test runs on every call, whether or not the scene is still loaded.
    frame_escape_test();
}

void mountain_music_load()
{
    scene_sound_load(music);
}

void mountain_release()
{
    // Frees pictures and Sprites only; scene_loaded, the sound ids and the puzzle bytes are left
    // as they are.
    objects_free();
}

void mountain_leave_through_portal()
{
    // Only the music and the wind are stopped here, not every sound. portal_flash is cleared, so a
    // later portal use starts its sound again.
    sound_stop(snd_mountain_music);
    sound_stop(snd_wind);
    portal_flash = 0;
    display_fill_surface(back_surface, 0, nullptr);
    scene_release(false);
    hold_scene_clear(&hero_state);
    // The flash request is raised once more, and the hero arrives in first dungeon room 1 at (5,
    // 223).
    battle_record.flash_request = 1;
    current_scene = SCENE_FIRST_DUNGEON;
    current_room = 1;
    hero_state.field_sprite->x = 5;
    hero_state.field_sprite->y = 223;
}

void mountain_leave_to_return_point()
{
    sounds_release();
    // Keeps the puzzle bytes; the hero goes to the saved scene, room and position.
    scene_release(true);
    current_scene = hero_state.saved_scene;
    current_room = hero_state.saved_room;
    hero_state.field_sprite->x = hero_state.saved_position[0];
    hero_state.field_sprite->y = hero_state.saved_position[1];
    // previous_room 0 matches no room in cave_doors, so a return into this scene draws no old cave
    // cover.
    previous_room = 0;
}
