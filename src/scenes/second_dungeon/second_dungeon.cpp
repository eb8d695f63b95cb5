/*
 * Drives the water dungeon one frame per call. The first call loads the scene's sounds, title card
 * and death pictures. Each frame then sets the room's music and ambience, lets the room end the
 * frame early, and moves and draws the hero and the room. It goes on to update statuses and battle
 * overlays, run room 49's scroll chest, draw the menus and, while hp is zero or below, the death
 * sequence. game_over and second_dungeon_leave_to_forest share scene_release, and both set
 * scene_loaded to 0 so the next entry loads afresh.
 */
#include "scenes/second_dungeon/second_dungeon.h"

#include "battle/battle_common.h"
#include "battle/battle_driver.h"
#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/great_hall.h"
#include "scenes/second_dungeon/last_rooms.h"
#include "scenes/second_dungeon/water_catalogue.h"
#include "scenes/second_dungeon/water_monsters.h"
#include "scenes/second_dungeon/water_puzzle.h"
#include "scenes/second_dungeon/water_rooms.h"
#include "scenes/second_dungeon/water_shared.h"
#include "scenes/story/story_common.h"
#include "ui/battle_overlay.h"
#include "ui/menu_order.h"

namespace {

// A tune value that leaves the sound's loaded volume or frequency untouched.
constexpr int AS_LOADED = -1;
// Outside 0 to 100: the sound layer refuses it and the slot stays at full volume.
constexpr int FULL_VOLUME = 200;

// One scene sound: where its id is stored, its file, and the tuning applied right after loading.
struct SoundLoad {
    int32_t* holder;
    const char* file;
    int volume;       // 0 to 100, or AS_LOADED
    int frequency;    // Hz, or AS_LOADED
};

// In load order; omnibeat_volume is set before the heartbeat's row is read.
const SoundLoad scene_sounds[] = {
    {&snd_chest_open, "door2.wav", FULL_VOLUME, AS_LOADED},
    {&snd_monster_slice, "./slice.wav", 70, 4000},
    {&snd_dungeon_music, "./Maps/Dungeon2/wdm.wav", 70, 8000},
    {&snd_river, "./Maps/NorthGreenForest/river.wav", 80, AS_LOADED},
    {&snd_omnibeat, "./Maps/Dungeon2/Omnibeat.wav", OMNIBEAT_START_VOLUME, 11000},
    {&snd_boss_music, "./Maps/Dungeon2/boss2.wav", 65, AS_LOADED},
    {&snd_boss_explode, "./Particles/explode.wav", 80, AS_LOADED},
    {&snd_monster_twirl, "./Particles/twirl.wav", 80, AS_LOADED},
    {&snd_boss_laser, "./Monsters/laser_sound.wav", 80, AS_LOADED},
    {&snd_monster_hit, "./Monsters/hit.wav", 60, AS_LOADED},
    {&snd_monster_heal, "./heal.wav", 70, AS_LOADED},
    {&snd_monster_heal2, "./heal2.wav", 70, AS_LOADED},
    {&snd_bat_wings, "./Monsters/birdwings2.wav", 70, AS_LOADED},
    {&snd_leech, "./Maps/Dungeon2/leechm.wav", 80, AS_LOADED},
    {&snd_monster_growl, "./Monsters/ogre_growl.wav", 90, 11000},
    {&snd_quake, "./Maps/Dungeon1/quake.wav", 80, AS_LOADED},
    {&snd_monster_ice, "ice.wav", 50, AS_LOADED},
};

// The hero's battle sounds, by BattleSound.
struct BattleSoundTune {
    int volume;
    int frequency;
};
// Indexed by BattleSound; e.g. entry 2 keeps its loaded volume and plays at 10000 Hz, and entry 10
// is set to volume 90 at 22000 Hz.
constexpr BattleSoundTune battle_sound_tunes[BATTLE_SOUND_COUNT] = {
    {80, AS_LOADED}, {40, AS_LOADED},  {AS_LOADED, 10000}, {AS_LOADED, AS_LOADED}, {AS_LOADED, AS_LOADED},
    {50, AS_LOADED}, {70, AS_LOADED},  {90, AS_LOADED},    {100, AS_LOADED},       {100, AS_LOADED},
    {90, 22000},     {AS_LOADED, AS_LOADED}, {AS_LOADED, AS_LOADED},
};

// Each part is set only when given; AS_LOADED skips it.
void sound_tune(int32_t id, int volume, int frequency)
{
    if (volume != AS_LOADED)
        sound_set_volume(id, volume);
    if (frequency != AS_LOADED)
        sound_set_frequency(id, frequency);
}

// Loads each scene sound into its holder, then reloads the hero's battle sounds into
// hero_state.battle_sounds, each tuned by the row at its index; the tables must stay in step with
// BATTLE_SOUND_COUNT.
void sounds_load()
{
    omnibeat_volume = OMNIBEAT_START_VOLUME;
    for (const SoundLoad& load : scene_sounds) {
        *load.holder = sound_load_wav(load.file, SOUND_CTRL_ALL);
        sound_tune(*load.holder, load.volume, load.frequency);
    }
    for (int i = 0; i < BATTLE_SOUND_COUNT; ++i) {
        int32_t& id = hero_state.battle_sounds[i];
        id = sound_load_wav(battle_sound_files[i], SOUND_CTRL_ALL);
        sound_tune(id, battle_sound_tunes[i].volume, battle_sound_tunes[i].frequency);
    }
}

void pictures_make()
{
    static constexpr WaterCut whole = {nullptr, 0, 0, 0, false};
    WaterCut cut = whole;
    // The game-over picture and the scrolling death backdrop, both with scene lifetime.
    water_sprite_make(&dungeon_game_over_sprite, 299, 299, 1, SPRITE_STATIC | SPRITE_VISIBLE, WATER_LIFE_SCENE);
    cut.file = "game_over.bmp";
    water_sprite_cut(&dungeon_game_over_sprite, &cut, 1);
    water_image_make(&dungeon_dead_backdrop, "dead.bmp", 640, 480, WATER_LIFE_SCENE);

    static constexpr WaterCut particle_cuts[] = {
        {"./Particles/Blue_Particle.bmp", 0, 1, 3, false},
        {nullptr, 1, 2, 3, false},
        {nullptr, 2, 3, 3, false},
        {nullptr, 3, 0, 3, false},
    };
    // Eight steps over four frames: rising 0 to 3, falling back, then resting on frame 1 for three
    // steps.
    static constexpr int particle_steps[] = {0, 1, 2, 3, 2, 1, 1, 1};
    water_sprite_make(&dungeon_particle_sprite, 44, 44, 4, SPRITE_SEQUENCE, WATER_LIFE_SCENE);
    water_sprite_cut(&dungeon_particle_sprite, particle_cuts, 4);
    water_sprite_row(&dungeon_particle_sprite, 0, particle_steps, 8);
    sprite_set_anim_speed(&dungeon_particle_sprite, 4);
    sprite_set_animation(&dungeon_particle_sprite, 0);
}

void scene_load()
{
    story_loading_screen();

    const WaterCut card = {"./Maps/Dungeon2/wdnote.bmp", 0, 0, 0, false};
    water_sprite_make(&title_card, 295, 295, 1, SPRITE_STATIC | SPRITE_VISIBLE, WATER_LIFE_SCENE);
    water_sprite_cut(&title_card, &card, 1);
    // Restarts the title card's frame count so it shows again on this entry.
    title_card.game_ints[TITLE_CARD_INT_FRAMES] = 0;
    sounds_load();
    pictures_make();
    hero_state.scene_entry_ticks = host_ticks();
    // Set last, so the next call skips the load.
    scene_loaded = 1;
}

// ---------------------------------------------------------------------------
// Music and ambience

// The boss music takes over from the dungeon's while the boss fights and
// lives; once it has fallen neither changes until the story moves on.
void boss_fight_music()
{
    // Out of battle the dungeon music loops and the boss music stops; in battle with slot 0 alive
    // it is the other way round.
    if (!battle_record.battle_active) {
        water_sound_loop(snd_dungeon_music);
        water_sound_halt(snd_boss_music);
    } else if (room_monsters[0].hp > 0) {
        water_sound_halt(snd_dungeon_music);
        water_sound_loop(snd_boss_music);
    }
}

void river_while(bool flowing)
{
    if (flowing)
        water_sound_loop(snd_river);
    else
        water_sound_halt(snd_river);
}

// Chooses each living frame's sounds from room number, story stage and room row. Room 1 at stage 4
// and room 46 at stage 7 add the heartbeat and the boss music switch, room 1 at its current
// omnibeat_volume and room 46 at 100. Room 45 only stops the heartbeat and leaves the music as it
// was.
void ambience()
{
    const int room = current_room;
    const int stage = hero_state.story_stage;
    const RoomRow* row = water_room_row(room);
    if (room == 1) {
        water_sound_loop(snd_river);
        if (stage == 4) {
            sound_set_volume(snd_omnibeat, omnibeat_volume);
            water_sound_loop(snd_omnibeat);
            boss_fight_music();
        } else {
            water_sound_loop(snd_dungeon_music);
            water_sound_halt(snd_omnibeat);
            water_sound_halt(snd_boss_music);
        }
    } else if (room == 46) {
        if (stage == 7) {
            sound_set_volume(snd_omnibeat, 100);
            water_sound_loop(snd_omnibeat);
            boss_fight_music();
        } else {
            water_sound_loop(snd_dungeon_music);
            water_sound_halt(snd_omnibeat);
            water_sound_halt(snd_boss_music);
        }
    } else if (room == 45) {
        water_sound_halt(snd_omnibeat);
    } else if (row && row->kind == ROOM_END) {
        water_sound_loop(snd_river);
    } else if (row && row->kind == ROOM_SLOT) {
        // Slot rooms let the river run only when both plates a and a + 1 from the row's colour are
        // down; cover rooms need just the one.
        const int a = water_plate_a_byte(row->colour);
        river_while(water_plate_down(a) && water_plate_down(a + 1));
        water_sound_loop(snd_dungeon_music);
    } else if (row && row->kind == ROOM_COVER) {
        river_while(water_plate_down(water_plate_a_byte(row->colour)));
        water_sound_loop(snd_dungeon_music);
    } else {
        water_sound_halt(snd_river);
        water_sound_loop(snd_dungeon_music);
    }
}

// ---------------------------------------------------------------------------
// Leaving the scene

// What every way out of the scene frees and forgets.
void scene_release()
{
    scroll_dialog_clear();
    draw_list_free(&draw_list);
    water_free_all();
    collision_rects_reset(collision_rects, COLLISION_RECT_COUNT);
    sound_stop_all();
    sound_delete_all();
    water_monsters_leave();
    water_puzzle_clear();
    // Zeroed after sound_delete_all so no ids from this visit outlive it; sounds_load fills them
    // again on the next entry.
    for (const SoundLoad& load : scene_sounds)
        *load.holder = 0;
    omnibeat_volume = 0;
    hall_windows_clear();
}

void game_over()
{
    // Returns to the title: frees the scene and closes the battle. It also clears each monster's
    // counted_dead and the death counter. scene_loaded and room_ready go back to 0 so the next
    // entry loads again, and the field sprite is shown.
    Sprite* hero_battle = hero_state.battle_sprite;
    scene_release();

    battle_sprite_row(hero_battle, HERO_BATTLE_ROW_STANCE);
    battle_close(&hero_state, &battle_record);
    hero_state.escape_chosen = 0;
    for (MonsterRecord& monster : room_monsters)
        monster.counted_dead = 0;
    battle_record.battle_actor_done = 0;

    display_fill_surface(back_surface, 0, nullptr);
    current_scene = SCENE_TITLE;
    death_counter = 0.0f;
    room_ready = 0;
    scene_loaded = 0;
    sprite_show(hero_state.field_sprite);
}

// ---------------------------------------------------------------------------
// The frame's later steps

constexpr float DEATH_FRAMES = 300.0f;   // past this count the game is over
constexpr float DEATH_KEY_FROM = 20.0f;  // A ends the death screen from this count on
constexpr int DEATH_SWORD_HZ = 3000;

// One frame of the dying hero over the scrolling backdrop; true when the game
// is over and the frame ends at once.
bool death_frame()
{
    // The call after the count passes 300 ends the game instead of drawing.
    if (death_counter > DEATH_FRAMES) {
        game_over();
        return true;
    }
    hero_state.status_menu_open = 0;
    hero_state.skill_menu_open = 0;
    hero_state.item_menu_open = 0;
    bitmap_scroll(&dungeon_dead_backdrop, 1, 0);
    bitmap_draw_to_back(&dungeon_dead_backdrop, 0);
    Sprite* hero_battle = hero_state.battle_sprite;
    sprite_draw(hero_battle, back_surface);
    sprite_draw(&dungeon_game_over_sprite, back_surface);
    // Only the first death frame stops every sound, asks for a flash and plays the sword sound at
    // 3000 Hz; the count then runs 2, 3, ..., so the game ends on the 301st call unless A cuts it
    // short.
    if (death_counter == 0.0f) {
        sound_stop_all();
        battle_record.flash_request = 1;
        const int32_t sword = hero_state.battle_sounds[BATTLE_SOUND_SWORD];
        sound_set_frequency(sword, DEATH_SWORD_HZ);
        water_sound_once(sword);
        death_counter = 1.0f;
    }
    death_counter += 1.0f;
    battle_sprite_row(hero_battle, HERO_BATTLE_ROW_DEATH);
    // From count 20 on, A pushes the count past 300 so the next call ends the game.
    if (death_counter >= DEATH_KEY_FROM && key_down(DIK_A))
        death_counter = DEATH_FRAMES + 1.0f;
    return false;
}

void title_card_step()
{
    // The card draws and counts while frames is at or below TITLE_CARD_LAST_FRAME; it is freed
    // only when frames equals TITLE_CARD_DESTROY_AT, and TITLE_CARD_GONE then keeps it from being
    // freed twice.
    int32_t& frames = title_card.game_ints[TITLE_CARD_INT_FRAMES];
    if (frames <= TITLE_CARD_LAST_FRAME) {
        frames += 1;
        title_card.x = 0.0f;
        title_card.y = 0.0f;
        sprite_draw(&title_card, back_surface);
    } else if (frames == TITLE_CARD_DESTROY_AT) {
        water_sprite_free(&title_card);
        frames = TITLE_CARD_GONE;
    }
}

} // namespace

void scene_second_dungeon()
{
    if (scene_loaded == 0)
        scene_load();
    display_fill_surface(back_surface, 0, nullptr);
    // Only while the hero lives, so the loops are not restarted after death_frame stops every
    // sound.
    if (hero_state.hp > 0.0f)
        ambience();
    // A room that takes the frame ends it here, before the keyboard is read and without frame_end.
    if (water_room_block())
        return;
    keyboard_read();
    // hero_sprite stays visible in room 2 only.
    if (current_room != 2)
        sprite_hide(&hero_sprite);
    if (hero_state.hp > 0.0f)
        hero_control(&hero_state);
    if (!hero_state.map_open)
        water_room_draw();
    title_card_step();
    if (hero_state.hp > 0.0f)
        hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);
    MonsterRecord* m = room_monsters;
    // Monster statuses update every frame, in battle or out.
    monster_status_update(&m[0], &m[1], &m[2], &battle_record, &hero_state);
    if (battle_record.battle_active)
        battle_cursors_draw(&m[0], &m[1], &m[2], &hero_state, &battle_record, &attack_icon_sprite,
                            &target_cursor_sprite, &dodge_icon_sprite);
    battle_overlay();
    // After the battle overlay, so the scroll dialogue draws over it and under the menus.
    if (current_room == 49)
        scroll_chest_step();
    menus_draw(&hero_state, MENUS_KEEP_DIALOGUE);
    // On the frame the game ends, game_over has run and frame_end is skipped.
    if (hero_state.hp <= 0.0f && death_frame())
        return;
    frame_end();
}

void second_dungeon_leave_to_forest(float x, float y)
{
    int32_t& card_frames = title_card.game_ints[TITLE_CARD_INT_FRAMES];
    // A card not yet gone restarts from frame 0 and shows again on the next entry.
    if (card_frames != TITLE_CARD_GONE)
        card_frames = 0;
    scene_release();
    Sprite* hero = hero_state.field_sprite;
    // KEEP leaves that coordinate as it was.
    if (x != KEEP)
        hero->x = x;
    if (y != KEEP)
        hero->y = y;
    scene_loaded = 0;
    room_ready = 0;
    current_room = 15;
    previous_room = 0;
    current_scene = SCENE_NORTH_FOREST;
}

void second_dungeon_release()
{
    // Frees only the draw list and the water pictures, unlike scene_release, which also stops
    // sounds and resets the puzzle and monsters.
    draw_list_free(&draw_list);
    water_free_all();
}
