/*
 * Runs the north forest scene one frame at a time. scene_north_forest loads the scene once, then
 * follows a fixed order: clear the back surface, ambience, room dispatch (which can end the pass),
 * keyboard, hero, draw pass, status upkeep, battle cursors, game over, overlays and prompts, title
 * card, level-up menu, springs, menus and the room-change reset, before frame_end. The
 * scene_loaded, room_ready, current_room and previous_room flags are shared with the room code.
 * The scene is left three ways: forest_leave_scene for other scenes, leave_for_title after the
 * game over, and north_forest_release at shutdown.
 */
#include "scenes/north_forest/forest_scene.h"

#include <cstring>

#include "battle/battle_common.h"
#include "battle/battle_records.h"
#include "battle/monster_turns.h"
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
#include "scenes/north_forest/cave_gate.h"
#include "scenes/north_forest/forest_monsters.h"
#include "scenes/north_forest/forest_rooms.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/north_forest/forest_story.h"
#include "scenes/north_forest/glade.h"
#include "scenes/north_forest/talisman.h"
#include "scenes/scene_shared.h"
#include "scenes/story/story_common.h"
#include "ui/battle_overlay.h"
#include "ui/level_up_menu.h"
#include "ui/menu_order.h"

namespace {

constexpr int AS_LOADED = SCENE_SOUND_AS_LOADED;
// "door2.wav" asks for a volume the sound layer refuses, so it keeps its full volume.
constexpr int REFUSED_VOLUME = 200;

int32_t* const battle_sounds = hero_state.battle_sounds;

// In load order, with the hero's battle sounds loaded between the two tables.
const SceneSound sound_loads[] = {
    {&snd_portal, "portal.wav", 70, AS_LOADED},
    {&snd_forest_music, "Maps/NorthGreenForest/ngfm3.wav", 70, 10000},
    {&snd_forest_river, "./Maps/NorthGreenForest/river.wav", 80, AS_LOADED},
    {&snd_fire_effect, "firec.wav", 80, AS_LOADED},
    {&snd_forest_quake, "./Maps/Dungeon1/quake.wav", 80, AS_LOADED},
    {&snd_stone_push, "./Maps/NorthGreenForest/stone_push.wav", 60, AS_LOADED},
};
const SceneSound sound_loads_after_battle[] = {
    {&snd_monster_death, "./slice.wav", 70, 4000},
    {&snd_forest_ogre_growl, "./Monsters/ogre_growl.wav", 70, 8000},
    {&snd_twirl_effect, "./Particles/twirl.wav", 55, AS_LOADED},
    {&snd_explode_effect, "./Particles/explode.wav", 55, AS_LOADED},
    {&snd_forest_dog, "./Monsters/dog.wav", 55, 21000},
    {&snd_forest_door, "door2.wav", REFUSED_VOLUME, AS_LOADED},
    {&snd_ice, "ice.wav", 50, AS_LOADED},
};

// The holders that are the scene's own (all but the hero's battle sounds).
int32_t* const scene_sound_holders[] = {
    &snd_forest_music, &snd_portal,         &snd_monster_death, &snd_forest_ogre_growl, &snd_twirl_effect,
    &snd_forest_quake, &snd_stone_push,     &snd_explode_effect, &snd_forest_dog,       &snd_forest_door,
    &snd_ice,          &snd_forest_river,   &snd_fire_effect,
};

Sprite* hero()
{
    return hero_state.field_sprite;
}

// The particle sprite has four frames cut from one picture, played as a single eight-step
// sequence. room_background starts as the load's picture here.
void pictures_make()
{
    static constexpr FrameCut particle_cuts[] = {
        {"./Particles/Blue_Particle.bmp", 0, 1, 3}, {nullptr, 1, 2, 3}, {nullptr, 2, 3, 3}, {nullptr, 3, 0, 3}};
    static constexpr AnimRow particle_rows[] = {{0, {0, 1, 2, 3, 2, 1, 1, 1, ROW_END}}};
    static constexpr SpriteRecipe particle = {&forest_particle_sprite, 44, 44, 4, SPRITE_SEQUENCE,
                                              BUILD_TABLE(particle_cuts), BUILD_TABLE(particle_rows), 4, 0};
    forest_make_image(&forest_dead_backdrop, "dead.bmp", 640, 480);
    forest_make_still(&forest_game_over_sprite, "game_over.bmp", 299, 299);
    forest_make(particle);
    forest_make_image(&room_background, "./Maps/NorthGreenForest/forest2.bmp", 640, 480);
}

// The hero's battle sounds load between the two tables, so load order follows the tables.
void sounds_load()
{
    scene_sounds_load(sound_loads);
    hero_battle_sounds_load();
    scene_sounds_load(sound_loads_after_battle);
}

void forest_load_scene()
{
    story_loading_screen();
    pictures_make();
    // Records the tick count at which the scene was entered.
    hero_state.scene_entry_ticks = host_ticks();
    sounds_load();
    forest_make_still(&forest_title_card, "ngf.bmp", 295, 295);
    // A counter of 0 starts the title card, which title_card_step counts through.
    title_card_counter = 0;
    // Coming back out of the second dungeon: every riddle of the forest is solved.
    if (current_room == 15)
        std::memset(hero_state.puzzle_flags, 1, sizeof hero_state.puzzle_flags);
    scene_loaded = 1;
}

void forest_update_ambience()
{
    // A fallen hero gets no music or river restarts.
    if (hero_state.hp <= 0)
        return;
    if (forest_sound_idle(snd_forest_music))
        sound_play(snd_forest_music, SOUND_PLAY_LOOPING);
    // The river loops only in river rooms and is stopped anywhere else.
    if (forest_is_river_room(current_room)) {
        if (forest_sound_idle(snd_forest_river))
            sound_play(snd_forest_river, SOUND_PLAY_LOOPING);
    } else if (sound_is_playing(snd_forest_river)) {
        sound_stop(snd_forest_river);
    }
}

// Frame step 4. True when the pass ends here.
bool room_dispatch()
{
    if (current_room == 15) {
        if (cave_gate_frame())
            return true;
    } else if (forest_room_is_ordinary(current_room)) {
        // Set-up runs on the first frame of a visit, before the background and before either frame
        // kind.
        if (room_ready == 0)
            forest_room_setup();
        forest_room_background();
        if (battle_record.battle_active)
            forest_battle_frame();
        else
            forest_roaming_frame();
        // The per-frame block runs only out of battle. Its true result means the room or scene was
        // left, and the pass ends.
        if (!battle_record.battle_active && forest_room_update())
            return true;
    }
    if (current_room == 6)
        glade_frame();
    if (current_room == 7)
        room7_frame();
    return false;
}

// Frame step 7: the cut-scenes hold the hero, a fallen hero is left to the game over.
void hero_step()
{
    Sprite* h = hero();
    const int stage = hero_state.story_stage;
    // In these two cut-scenes the hero is animated and drawn directly instead of moving under
    // control, and in room 15 he is hidden.
    const bool kalix = stage == 6 && current_room == 15;
    if ((stage == 3 && current_room == 7) || kalix) {
        sprite_animate(h);
        if (kalix)
            sprite_hide(h);
        sprite_draw(h, back_surface);
    } else if (hero_state.hp > 0) {
        hero_control(&hero_state);
    }
}

// Frame step 9. True when Kalix's scene ended and the hero left the forest.
bool forest_draw_pass()
{
    // Nothing is drawn before the scene is loaded and the room set up.
    if (scene_loaded != 1 || room_ready != 1)
        return false;
    switch (current_room) {
    case 6:
        glade_draw();
        break;
    case 7:
        room7_front_layer();
        break;
    case 15:
        sprite_show(hero());
        if (hero_state.story_stage == 6)
            sprite_hide(hero());
        draw_list_draw(&draw_list, draw_list.count);
        // kalix_appearance's true result ends the pass.
        if (hero_state.story_stage == 6 && kalix_appearance())
            return true;
        break;
    default:
        north_forest_room_draw();
        break;
    }
    return false;
}

void sound_holders_clear()
{
    // Every sound is deleted, the hero's battle sounds too, but only the scene's own holders are
    // zeroed.
    sound_stop_all();
    sound_delete_all();
    for (int32_t* holder : scene_sound_holders)
        *holder = 0;
}

void title_card_free()
{
    // Skipped once title_card_step has destroyed the card and marked it gone.
    if (title_card_counter != TITLE_CARD_GONE) {
        sprite_destroy(&forest_title_card);
        title_card_counter = 0;
    }
}

// The scene's own pictures, made by the load.
void scene_pictures_free()
{
    title_card_free();
    for (Sprite& tree : tree_templates)
        sprite_destroy(&tree);
    bitmap_destroy(&room_background);
    sprite_destroy(&forest_particle_sprite);
    sprite_destroy(&forest_game_over_sprite);
    bitmap_destroy(&forest_dead_backdrop);
}

// Every picture the scene may still have made, in any room, and the effects
// of a monster's turn cut off by the hero's fall.
void pictures_free_all()
{
    // Clears the monster-turn effects before the monster sprites are destroyed.
    monster_turns_clear(&room_monsters[0], &room_monsters[1], &room_monsters[2]);
    for (Sprite& monster : room_monster_sprites)
        sprite_destroy(&monster);
    forest_room_pictures_free();
    glade_release();
    cave_gate_free();
    forest_story_release();
    draw_list_free(&draw_list);
    scene_pictures_free();
}

void leave_for_title()
{
    sound_holders_clear();
    pictures_free_all();
    forest_monsters_release();
    collision_rects_reset(collision_rects, COLLISION_RECT_COUNT);
    // Puzzle flags and monster death counts start over for the next game.
    std::memset(hero_state.puzzle_flags, 0, sizeof hero_state.puzzle_flags);
    for (MonsterRecord& monster : room_monsters)
        monster.counted_dead = 0;
    game_over_to_title();
    death_counter = 0;
    sprite_show(hero());
}

// Frame step 13. True when the game over ended and the scene was left for the title.
bool forest_game_over()
{
    // Past the dying hero's last frame the scene is left; until then one dying frame is drawn per
    // pass.
    if (death_counter > DYING_HERO_LAST_FRAME) {
        leave_for_title();
        return true;
    }
    dying_hero_frame(death_counter, &forest_dead_backdrop, &forest_game_over_sprite);
    return false;
}

void title_card_step()
{
    // The card is drawn on each pass while the counter is at most its last frame. It is destroyed
    // only when the counter equals TITLE_CARD_FREE, then marked gone.
    if (title_card_counter <= TITLE_CARD_LAST_FRAME) {
        title_card_counter += 1;
        sprite_draw_at(&forest_title_card, 0, 0);
    } else if (title_card_counter == TITLE_CARD_FREE) {
        sprite_destroy(&forest_title_card);
        title_card_counter = TITLE_CARD_GONE;
    }
}

// Frame step 22: a pass in which room 6 or 7 was left starts the battle counters again.
void room_change_step()
{
    // Does nothing while current_room equals previous_room, which an ordinary room's set-up makes
    // true.
    if (current_room == previous_room)
        return;
    for (MonsterRecord& monster : room_monsters)
        monster.counted_dead = 0;
    hero_state.equipment_changed = 0;
    battle_record.monsters_alive = 0;
    battle_record.battle_monster_count = 0;
}

} // namespace

void forest_leave_scene()
{
    title_card_free();
    room_ready = 0;
    // Clearing both flags makes the next visit reload the scene and set up its room.
    scene_loaded = 0;
    scene_pictures_free();
    glade_release();
    forest_story_release();
    sound_holders_clear();
}

void scene_north_forest()
{
    if (scene_loaded == 0)
        forest_load_scene();
    display_fill_surface(back_surface, 0, nullptr);
    forest_update_ambience();
    if (room_dispatch())
        return;

    keyboard_read();
    // The hero is hidden before his step; the draw pass shows him again in the ordinary rooms and
    // in room 15.
    if (current_room != 7)
        sprite_hide(hero());
    hero_step();
    // With the map open, the room's draw pass is skipped.
    if (hero_state.map_open == 0 && forest_draw_pass())
        return;
    if (hero_state.hp > 0)
        hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);
    monster_status_update(&room_monsters[0], &room_monsters[1], &room_monsters[2], &battle_record, &hero_state);
    if (battle_record.battle_active)
        battle_cursors_draw(&room_monsters[0], &room_monsters[1], &room_monsters[2], &hero_state, &battle_record,
                            &attack_icon_sprite, &target_cursor_sprite, &dodge_icon_sprite);
    if (hero_state.hp <= 0 && forest_game_over())
        return;
    if (hero_state.story_stage != 6)
        battle_overlay();
    talisman_prompts();
    if (current_room == 15)
        cave_gate_prompt();
    dark_wood_chest_step();
    arrival_monologue();
    title_card_step();
    // A pending level-up closes the item and skill menus before its own menu is drawn.
    if (hero_state.level_up_pending == 1) {
        hero_state.item_menu_open = 0;
        hero_state.skill_menu_open = 0;
        level_up_menu(&hero_state, &menu_box_sprite, &battle_record);
    }
    forest_springs();
    menus_draw_open(&hero_state);
    room_change_step();
    frame_end();
}

void north_forest_release()
{
    pictures_free_all();
}
