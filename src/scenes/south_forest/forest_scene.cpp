/*
 * Runs the south forest one frame per call. A one-time load, guarded by scene_loaded, builds the
 * pictures, the bird flock and two tables of sounds. The room module then runs the room's own
 * frame, and the shared frame follows in a fixed order: keyboard, hero control, room drawing,
 * title card, status upkeep, battle cursors, game over or birds, overlay, room events, menus and
 * frame end. The scene is left three ways: south_forest_leave to another scene, game_over_leave to
 * the title, and south_forest_release at shutdown. Each of them calls scene_objects_free. The
 * title card's frame count in game_ints also marks when the card is finished.
 */
#include "scenes/south_forest/forest_scene.h"

#include "battle/battle_common.h"
#include "battle/battle_driver.h"
#include "battle/battle_magic.h"
#include "battle/battle_records.h"
#include "battle/monster_turns.h"
#include "battle/skill_attacks.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "hero/status_upkeep.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scenes/south_forest/forest_monsters.h"
#include "scenes/south_forest/forest_rooms.h"
#include "scenes/story/story_common.h"
#include "ui/battle_overlay.h"
#include "ui/menu_order.h"

#include <iterator>

Sprite south_forest_title_card;
BitmapImage south_forest_dead_backdrop;
Sprite south_forest_game_over_sprite;
Sprite south_forest_blue_particle_sprite;
BirdFlock south_forest_bird_flock;
int32_t south_forest_game_over_counter;

// Set by sounds_load from scene_sounds and set back to 0 by scene_sounds_free.
int32_t snd_south_forest_music;
int32_t snd_pig_growl;
int32_t snd_south_heal;
int32_t snd_south_heal2;
int32_t snd_raven;
int32_t snd_south_hit;
int32_t snd_south_slice;
int32_t snd_south_twirl;
int32_t snd_south_explode;
int32_t snd_dog;
int32_t snd_ogre_growl;
int32_t snd_south_fire;

// The card is drawn while its count is 0 to 60, 61 draws, and destroyed when the count reaches 61.
static const int card_last_frame = 60;
static const int card_destroy_count = 61;
static const int game_over_frames = 300;
// The smallest value that passes the counter > game_over_frames test, so setting it leaves on the
// next frame.
static const int game_over_leaving = 301;   // the next frame leaves
static const int game_over_key_from = 20;
static const int game_over_sword_rate = 3000;

// A sound of the scene: its slot id, file, volume and frequency; AS_LOADED
// keeps what the loader gives (full volume, 11025 Hz).
constexpr int AS_LOADED = -1;

// One row per sound; the loader writes the id through id, and volume or frequency left as
// AS_LOADED are not set.
struct SoundRow {
    int32_t* id;
    const char* file;
    int volume;
    int frequency;
};

static constexpr SoundRow scene_sounds[] = {
    {&snd_south_forest_music, "./Maps/SouthGreenForest/sgm.wav", 70, 10000},
    {&snd_pig_growl, "./Monsters/ogre_growl.wav", 90, 11000},
    {&snd_south_heal, "./heal.wav", 70, AS_LOADED},
    {&snd_south_heal2, "./heal2.wav", 70, AS_LOADED},
    {&snd_raven, "./Maps/SouthGreenForest/raven.wav", 70, AS_LOADED},
    {&snd_south_hit, "./Monsters/hit.wav", 60, AS_LOADED},
    {&snd_south_slice, "./slice.wav", 70, 4000},
    {&snd_south_twirl, "./Particles/twirl.wav", 55, AS_LOADED},
    {&snd_south_explode, "./Particles/explode.wav", 55, AS_LOADED},
    {&snd_dog, "./Monsters/dog.wav", 55, 21000},
    {&snd_ogre_growl, "./Monsters/ogre_growl.wav", 70, 8000},
    {&snd_south_fire, "firec.wav", 80, AS_LOADED},
};

// Points into hero_state.battle_sounds, so the battle rows below fill the hero's battle sound
// table directly.
static int32_t* const battle_sounds = hero_state.battle_sounds;

static constexpr SoundRow battle_sound_rows[] = {
    {&battle_sounds[BATTLE_SOUND_SLICE], "slice.wav", 80, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_SWORD], "sword.wav", 40, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_STRIKE], "strike.wav", AS_LOADED, 10000},
    {&battle_sounds[BATTLE_SOUND_STAR], "star.wav", AS_LOADED, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_BEEP], "beep.wav", AS_LOADED, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_LEVEL_UP], "level_up.wav", 50, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_LONG_JUMP], "long_jump.wav", 70, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_THUNDER2], "thunder2.wav", 90, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_THUNDER_C], "thunder_c.wav", 100, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_EXPLODE], "./Particles/explode.wav", 100, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_TWIRL], "./Particles/twirl.wav", 90, 22000},
    {&battle_sounds[BATTLE_SOUND_HEAL], "./heal.wav", AS_LOADED, AS_LOADED},
    {&battle_sounds[BATTLE_SOUND_HEAL2], "./heal2.wav", AS_LOADED, AS_LOADED},
};

// Volume is set before frequency; a row with both AS_LOADED only loads.
static void sounds_load(const SoundRow* rows, int count)
{
    for (int i = 0; i < count; ++i) {
        const SoundRow& row = rows[i];
        *row.id = sound_load_wav(row.file, SOUND_CTRL_ALL);
        if (row.volume != AS_LOADED)
            sound_set_volume(*row.id, row.volume);
        if (row.frequency != AS_LOADED)
            sound_set_frequency(*row.id, row.frequency);
    }
}

// The battle driver's ambient particle: made with the sequence attribute only.
static constexpr FrameCut blue_particle_cuts[] = {
    {"./Particles/Blue_Particle.bmp", 0, 1, 3},
    {nullptr, 1, 2, 3},
    {nullptr, 2, 3, 3},
    {nullptr, 3, 0, 3},
};
// One row for animation 0: the frame order to play, ended by ROW_END.
static constexpr AnimRow blue_particle_rows[] = {
    {0, {0, 1, 2, 3, 2, 1, 1, 1, ROW_END}},
};

bool south_forest_card_finished()
{
    return south_forest_title_card.game_ints[SOUTH_FOREST_CARD_INT_FRAMES] == SOUTH_FOREST_CARD_FINISHED;
}

// The objects the load makes, freed on every way out of the scene; each is
// harmless to free again. The title card goes while it is not finished.
static void scene_objects_free()
{
    int32_t& card_frames = south_forest_title_card.game_ints[SOUTH_FOREST_CARD_INT_FRAMES];
    // A finished card was already destroyed by title_card_step, so it is not destroyed again, and
    // its count stays at the finished mark.
    if (card_frames != SOUTH_FOREST_CARD_FINISHED) {
        sprite_destroy(&south_forest_title_card);
        card_frames = 0;
    }
    sprite_destroy(&south_forest_blue_particle_sprite);
    sprite_destroy(&south_forest_game_over_sprite);
    bitmap_destroy(&south_forest_dead_backdrop);
    bird_flock_free(&south_forest_bird_flock);
}

// Every sound stopped and deleted, and the ids forgotten.
static void scene_sounds_free()
{
    // Every loaded sound goes, battle sounds included, but only the scene_sounds ids are set back
    // to 0.
    sound_stop_all();
    sound_delete_all();
    for (const SoundRow& row : scene_sounds)
        *row.id = 0;
}

static void south_forest_load()
{
    story_loading_screen();
    // Leftovers from an earlier visit are freed before anything is built again.
    scene_objects_free();
    bird_flock_load(&south_forest_bird_flock);
    sounds_load(scene_sounds, int(std::size(scene_sounds)));
    build_card(&south_forest_title_card, "./Maps/SouthGreenForest/sgnote.bmp", 295, 295);
    // The count restarts at 0, so the card shows again on each load.
    south_forest_title_card.game_ints[SOUTH_FOREST_CARD_INT_FRAMES] = 0;
    sounds_load(battle_sound_rows, int(std::size(battle_sound_rows)));
    build_bitmap(&south_forest_dead_backdrop, "dead.bmp", 640, 480);
    build_card(&south_forest_game_over_sprite, "game_over.bmp", 299, 299);
    build_from_recipe({&south_forest_blue_particle_sprite, 44, 44, 4, SPRITE_SEQUENCE,
                       BUILD_TABLE(blue_particle_cuts), BUILD_TABLE(blue_particle_rows), 4, 0});
    hero_state.scene_entry_ticks = host_ticks();
    // Set last, so every later frame skips the load until a leave sets it to 0.
    scene_loaded = 1;
}

void south_forest_leave(int32_t scene, int32_t room, float x, float y)
{
    scene_objects_free();
    // Clearing both flags makes the next visit reload the scene and set up its room from scratch;
    // previous_room 0 matches no room.
    room_ready = 0;
    scene_loaded = 0;
    current_scene = scene;
    current_room = room;
    previous_room = 0;
    hero_state.field_sprite->x = x;
    hero_state.field_sprite->y = y;
    scene_sounds_free();
    forest_monsters_release(nullptr);
}

void south_forest_release()
{
    // The room goes first, then the monsters and scene objects; sounds are not touched here.
    forest_room_release();
    forest_monsters_release(nullptr);
    scene_objects_free();
}

// Shown on the first 61 frames after the load, then destroyed once.
static void title_card_step()
{
    int32_t& frames = south_forest_title_card.game_ints[SOUTH_FOREST_CARD_INT_FRAMES];
    // Traced: the count goes 0 to 61 over 61 drawn frames, the next frame destroys the card and
    // sets 67, and after that neither branch runs.
    if (frames <= card_last_frame) {
        ++frames;
        sprite_draw(&south_forest_title_card, back_surface);
    } else if (frames == card_destroy_count) {
        sprite_destroy(&south_forest_title_card);
        frames = SOUTH_FOREST_CARD_FINISHED;
    }
}

// Back to the title, with everything the scene and its battle made freed and
// the battle's bytes cleared, so that a new game starts clean.
static void game_over_leave()
{
    HeroState& hero = hero_state;
    BattleRecord& battle = battle_record;
    forest_room_release();
    // The turn the death cut off gives back what it made, while its sounds
    // are still loaded.
    skill_attacks_release();
    magic_release();
    monster_turns_clear(&room_monsters[0], &room_monsters[1], &room_monsters[2]);
    scene_objects_free();
    scene_sounds_free();
    forest_monsters_release(nullptr);

    // The puzzle flags are cleared so a new game starts with none set.
    for (uint8_t& flag : hero.puzzle_flags)
        flag = 0;
    if (hero_battle_sprite.animation != HERO_BATTLE_ROW_STANCE)
        sprite_set_animation(&hero_battle_sprite, HERO_BATTLE_ROW_STANCE);
    battle_close(&hero, &battle);
    battle.battle_actor_done = 0;
    for (MonsterRecord& record : room_monsters)
        record.counted_dead = 0;
    hero.escape_chosen = 0;

    // The scene's flags are cleared, so a later entry to the forest reloads it; the hero's field
    // Sprite, hidden every frame by the scene, is shown again for the title.
    display_fill_surface(back_surface, 0, nullptr);
    current_scene = SCENE_TITLE;
    south_forest_game_over_counter = 0;
    room_ready = 0;
    scene_loaded = 0;
    sprite_show(hero.field_sprite);
}

// One frame of the dead hero over the scrolling backdrop; true when the
// frame left for the title.
static bool game_over_step()
{
    HeroState& hero = hero_state;
    int32_t& counter = south_forest_game_over_counter;
    // The test comes before any drawing, so the leaving frame draws nothing of the game over.
    if (counter > game_over_frames) {
        game_over_leave();
        return true;
    }
    // The menus are closed on every game-over frame, so none can open over it.
    hero.skill_menu_open = 0;
    hero.item_menu_open = 0;
    hero.status_menu_open = 0;
    bitmap_scroll(&south_forest_dead_backdrop, 1, 0);
    bitmap_draw_to_back(&south_forest_dead_backdrop, 0);
    sprite_draw(&hero_battle_sprite, back_surface);
    south_forest_game_over_sprite.x = 0.0f;
    south_forest_game_over_sprite.y = 0.0f;
    sprite_draw(&south_forest_game_over_sprite, back_surface);
    // First frame only: the counter goes from 0 to 1 here and then to 2 below, so frame n ends
    // with counter n + 1, and frame 300 ends at 301 and the next frame leaves.
    if (counter == 0) {
        sound_stop_all();
        battle_record.flash_request = 1;
        const int32_t sword = hero.battle_sounds[BATTLE_SOUND_SWORD];
        sound_set_frequency(sword, game_over_sword_rate);
        if (!sound_is_playing(sword))
            sound_play(sword, 0);
        counter = 1;
    }
    ++counter;
    // The animation is set only when it differs, so it is not restarted on every frame.
    if (hero_battle_sprite.animation != HERO_BATTLE_ROW_DEATH)
        sprite_set_animation(&hero_battle_sprite, HERO_BATTLE_ROW_DEATH);
    // Checked after the increment, so A counts from the nineteenth frame on.
    if (counter >= game_over_key_from && key_down(DIK_A))
        counter = game_over_leaving;
    return false;
}

void scene_south_forest()
{
    HeroState& hero = hero_state;
    // The back surface is cleared before anything, including the room's background, is drawn.
    display_fill_surface(back_surface, 0, nullptr);
    if (!scene_loaded)
        south_forest_load();
    // The music comes back whenever it has stopped, while the hero lives.
    if (hero.hp > 0.0f && sound_status(snd_south_forest_music) == 0)
        sound_play(snd_south_forest_music, SOUND_PLAY_LOOPING);

    // False means the room was left, either inside the forest or to another scene, and the shared
    // frame is skipped.
    if (!forest_room_frame())
        return;

    keyboard_read();
    // The draw list draws the hero at his depth; the spring room has none.
    if (!forest_room_shows_hero_itself())
        sprite_hide(hero.field_sprite);
    // A dead hero gets no control and no status upkeep; the monsters' upkeep still runs.
    if (hero.hp > 0.0f)
        hero_control(&hero);
    // While the map is open, the room draws nothing, including its spring covers.
    if (!hero.map_open)
        forest_room_draw();
    title_card_step();
    if (hero.hp > 0.0f)
        hero_status_update(&hero, &poison_icon_sprite, &battle_record);
    monster_status_update(&room_monsters[0], &room_monsters[1], &room_monsters[2], &battle_record, &hero);
    if (battle_record.battle_active)
        battle_cursors_draw(&room_monsters[0], &room_monsters[1], &room_monsters[2], &hero, &battle_record,
                            &attack_icon_sprite, &target_cursor_sprite, &dodge_icon_sprite);
    if (hero.hp <= 0.0f) {
        if (game_over_step())
            return;
    } else {
        // A sequence starts from 0 whenever he dies again.
        south_forest_game_over_counter = 0;
        bird_flock_draw(&south_forest_bird_flock);
    }
    // The flock moves every frame but is drawn only while the hero lives.
    bird_flock_move(&south_forest_bird_flock);
    battle_overlay();
    // False means the spring's return road left the scene, so the menus and frame end are skipped.
    if (!forest_room_events())
        return;
    menus_draw(&hero, MENUS_KEEP_DIALOGUE);
    // When the current room differs from the one last set up, the monsters' counted_dead flags and
    // equipment_changed are cleared.
    if (current_room != previous_room) {
        for (MonsterRecord& record : room_monsters)
            record.counted_dead = 0;
        hero.equipment_changed = 0;
    }
    frame_end();
}
