/*
 * Runs the first dungeon one frame per call. Before the load, scene_first_dungeon only counts
 * passes until load_step builds the pictures and sounds. After that, each frame runs the current
 * room's frame hook. Unless that hook ends the frame, it saves the hero's position, moves him, and
 * calls the room's tail hook at fixed stages between the shared overlays, battle markers, death
 * sequence, title card and menus. Game over and the portal share scene_release: the room frees its
 * own objects first, then the scene frees the rest and forgets its sound ids.
 */
#include "scenes/first_dungeon/dungeon_scene.h"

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
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "scenes/first_dungeon/boss_battle.h"
#include "scenes/first_dungeon/dungeon_rooms.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/scene_shared.h"
#include "ui/battle_overlay.h"
#include "ui/menu_order.h"

namespace {

// What the load makes besides the sounds.
void pictures_make()
{
    // One cell at the picture's top-left; it is the single frame of every one-frame Sprite made
    // here.
    static constexpr FrameCell whole = {0, 0};
    dungeon_sprite_make(&corridor_cover_sprite, 298, 482, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&corridor_cover_sprite, "./Maps/Dungeon1/dungeon1_cover.bmp", 0, &whole, 1);
    dungeon_sprite_make(&dungeon_game_over_sprite, 299, 299, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&dungeon_game_over_sprite, "game_over.bmp", 0, &whole, 1);
    dungeon_image_make(&dungeon_dead_backdrop, "dead.bmp", 640, 480);
    dungeon_image_make(&first_dungeon_background, "./Maps/Dungeon1/dungeon2.bmp", 640, 480);
    dungeon_image_make(&sky_overlay, "./Maps/Dungeon1/sky.bmp", 640, 480);
    dungeon_spray_make("./Particles/Purple_Spray.bmp");

    // Four cells are cut, then played in the order of particle_steps, whose values index the cut
    // frames, at 4 ticks a step.
    static constexpr FrameCell particle_cells[] = {{1, 3}, {2, 3}, {3, 3}, {0, 3}};
    static constexpr int particle_steps[] = {0, 1, 2, 3, 2, 1, 1, 1};
    dungeon_effect_make(&particle_sprite, 44, 44, 4, "./Particles/Blue_Particle.bmp", particle_cells, particle_steps, 4,
                        SPRITE_SEQUENCE);

    // Six torch cells, three per row over two rows, played once each in order.
    static constexpr FrameCell torch_cells[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    static constexpr int torch_steps[] = {0, 1, 2, 3, 4, 5};
    dungeon_effect_make(&torch_sprite, 84, 88, 6, "./Particles/fire.bmp", torch_cells, torch_steps, 4,
                        SPRITE_SEQUENCE | SPRITE_VISIBLE);

    dungeon_sprite_make(&first_dungeon_title_card, 295, 295, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&first_dungeon_title_card, "sd.bmp", 0, &whole, 1);
}

constexpr int AS_LOADED = SCENE_SOUND_AS_LOADED;

// Aliases the hero's table, so the writes in sounds_load land in hero_state.
constexpr int32_t* battle_sounds = hero_state.battle_sounds;

// In load order, with the hero's battle sounds from strike on between the
// two tables (slice and sword are snd_slice and snd_sword); the slot ids
// themselves mean nothing.
const SceneSound sound_loads[] = {
    {&snd_thunder2, "thunder2.wav", 90, AS_LOADED},
    {&snd_thunder_c, "thunder_c.wav", 100, AS_LOADED},
    {&snd_water, "./Maps/Dungeon1/water.wav", 80, AS_LOADED},
    {&snd_laser, "./Monsters/laser_sound.wav", 80, AS_LOADED},
    {&snd_snake, "./Monsters/snake.wav", 70, AS_LOADED},
    {&snd_fire, "firec.wav", 40, AS_LOADED},
    {&snd_dungeon_quake, "./Maps/Dungeon1/quake.wav", 80, AS_LOADED},
    {&snd_slice, "slice.wav", 80, AS_LOADED},
    {&snd_sword, "sword.wav", 40, AS_LOADED},
    {&snd_door2, "door2.wav", 100, AS_LOADED},
};
const SceneSound sound_loads_after_battle[] = {
    {&snd_first_dungeon_music, "./Maps/Dungeon1/dungeon1_music.wav", 50, 12000},
    {&snd_ice, "ice.wav", AS_LOADED, AS_LOADED},
    {&snd_spray, "spray.wav", 70, AS_LOADED},
    {&snd_monster_hit, "./Monsters/hit.wav", 70, AS_LOADED},
    {&snd_monster_death, "./slice.wav", 70, 4000},
    {&snd_dungeon_portal, "portal.wav", 70, AS_LOADED},
    {&snd_first_dungeon_boss, "./boss.wav", 50, 15000},
};

// The holders that are the scene's alone: every one but slice, sword and the hero's.
int32_t* const scene_sound_holders[] = {
    &snd_thunder2, &snd_thunder_c, &snd_water, &snd_laser, &snd_snake, &snd_fire,
    &snd_dungeon_quake, &snd_door2, &snd_first_dungeon_music, &snd_ice, &snd_spray,
    &snd_monster_hit, &snd_monster_death, &snd_dungeon_portal, &snd_first_dungeon_boss,
};

// Every loaded sound is stopped and deleted first, so no id from before survives the load. The
// order matters because each slot keeps the id its own load returns. The hero's battle sounds are
// reloaded from strike on. Slice and sword then take the scene's ids instead of being loaded
// twice.
void sounds_load()
{
    sound_stop_all();
    sound_delete_all();
    scene_sounds_load(sound_loads);
    hero_battle_sounds_load(BATTLE_SOUND_STRIKE);
    scene_sounds_load(sound_loads_after_battle);
    battle_sounds[BATTLE_SOUND_SLICE] = snd_slice;
    battle_sounds[BATTLE_SOUND_SWORD] = snd_sword;
}

// Counts the passes after entry; on the last one the scene loads behind the
// loading picture.
void load_step()
{
    Sprite* field = hero_state.field_sprite;
    // This runs on every pass, loaded or not. From story stage 2 on, room 1's boss record stays
    // below 1 hp, and ambience reads that as no boss fight.
    if (hero_state.story_stage >= 2)
        boss1_record.hp = -5;
    // The hero stays hidden through every waiting pass and is shown again only after the load.
    sprite_hide(field);
    hero_state.scene_entry_ticks = host_ticks();
    // Example: the counter starts at 0, so the load runs on the 1530th call (DUNGEON_LOAD_PASSES),
    // and the counter then goes back to 0 for the next entry.
    if (dungeon_load_delay < DUNGEON_LOAD_PASSES)
        dungeon_load_delay += 1;
    if (dungeon_load_delay < DUNGEON_LOAD_PASSES)
        return;

    // The loading picture is presented before the slow file work, so it stays on screen while the
    // files load.
    display_fill_surface(back_surface, 0, nullptr);
    bitmap_draw_to_back(&loading_image, true);
    display_flip_alt();
    pictures_make();
    sounds_load();
    // Restarts the title card, so it shows again after every load.
    first_dungeon_title_card.game_ints[TITLE_CARD_INT_FRAMES] = 0;

    sprite_show(field);
    if (hero_state.key_items[KEY_HELD_STONE] == 1) {
        hero_state.puzzle_flags[5] = 1;
        hero_state.puzzle_flags[6] = 1;
    }
    // Room 0 is outside 1 to 40, so left_room_tail finds no room to call, and room_change sees a
    // change on the first frame.
    previous_room = 0;
    scene_loaded = 1;
    dungeon_load_delay = 0;
}

// The boss music replaces the dungeon's while a boss fights and lives.
void boss_music(bool boss_fights)
{
    // With false nothing changes, so whatever music plays goes on.
    if (boss_fights) {
        dungeon_sound_halt(snd_first_dungeon_music);
        dungeon_sound_start(snd_first_dungeon_boss);
    }
}

void ambience()
{
    // Once the hero is dead, the sounds are left as they stand for the death sequence.
    if (hero_state.hp <= 0.0f)
        return;
    // Rooms 4 and 37 are the fountain rooms of events.cpp, where the water loops instead of the
    // fire.
    if (current_room == 4 || current_room == 37)
        dungeon_sound_halt(snd_fire);
    else
        dungeon_sound_start(snd_fire);
    // Out of battle, the dungeon music is started, which does nothing while it already plays. In
    // battle, rooms 1 and 38 may switch to the boss music, and other rooms put the dungeon music
    // back.
    if (battle_record.battle_active == 0) {
        dungeon_sound_start(snd_first_dungeon_music);
    } else if (current_room == 1) {
        boss_music(boss1_record.hp >= 1 && hero_state.story_stage == 1);
    } else if (current_room == 38) {
        if (room_monsters[0].hp >= 1 && hero_state.story_stage == 2)
            boss_music(true);
        else
            dungeon_sound_halt(snd_first_dungeon_boss);
    } else {
        dungeon_sound_halt(snd_first_dungeon_boss);
        dungeon_sound_start(snd_first_dungeon_music);
    }
}

void room_tail(DungeonTailStage stage)
{
    // Tail stages run only once the scene is loaded, and a room may have no tail at all.
    if (scene_loaded != 1)
        return;
    if (const DungeonRoomHooks* hooks = dungeon_room_current_hooks())
        if (hooks->tail)
            hooks->tail(stage);
}

// The room an exit left on this frame draws its last front piece.
void left_room_tail()
{
    // This passes only on the frame an exit changed current_room, before the next set-up calls
    // dungeon_room_ready and makes the two equal again.
    if (scene_loaded != 1 || previous_room == current_room || previous_room < 1 ||
        previous_room > DUNGEON_ROOM_COUNT)
        return;
    if (const DungeonRoomHooks* hooks = &dungeon_room_hooks[previous_room]; hooks->tail)
        hooks->tail(TAIL_JUST_LEFT);
}

// What every way out of the scene frees and forgets.
void scene_release(DungeonLeave how)
{
    // The room frees its own objects while current_room still names it; dungeon_free_all then
    // frees whatever any room or the load left made.
    if (const DungeonRoomHooks* hooks = dungeon_room_current_hooks())
        if (hooks->leave)
            hooks->leave(how);
    dungeon_free_all();
    sound_stop_all();
    sound_delete_all();
    // The holders are zeroed after the sounds are deleted, so none keeps a deleted id. Slice,
    // sword and the hero's battle sounds are not in the list.
    for (int32_t* holder : scene_sound_holders)
        *holder = 0;
    portal_flash_on = 0;
    portal_sound_started = 0;
    hero_prev_x = 0;
    hero_prev_y = 0;
    // Every puzzle flag goes back to 0; load_step may set flags 5 and 6 again on the next entry.
    for (uint8_t& flag : hero_state.puzzle_flags)
        flag = 0;
}

// The dying animation counts its frames in the hero battle Sprite's run-speed float.
float& death_frame_counter()
{
    return hero_state.battle_sprite->game_floats[HERO_BATTLE_FLOAT_RUN_SPEED];
}

// One frame of the dying hero over the scrolling backdrop.
void death_frame()
{
    dying_hero_frame(death_frame_counter(), &dungeon_dead_backdrop, &dungeon_game_over_sprite);
    battle_overlay();
}

void game_over()
{
    scene_release(LEAVE_GAME_OVER);
    // scene_release leaves the monster records alone, so room 1's counted_dead marks are cleared
    // here as well.
    if (current_room == 1)
        for (MonsterRecord& monster : room_monsters)
            monster.counted_dead = 0;
    game_over_to_title();
    // Zeroed after the change to the title, so the next death plays the dying frames from the
    // start.
    death_frame_counter() = 0.0f;
}

void title_card()
{
    int32_t& frames = first_dungeon_title_card.game_ints[TITLE_CARD_INT_FRAMES];
    // The counter runs 0 to 60 while the card is drawn. At 61 the card is freed and the counter
    // jumps to TITLE_CARD_GONE, so neither branch runs again until load_step resets it. The spring
    // reads that value to know the card is gone.
    if (frames < TITLE_CARD_FRAMES) {
        frames += 1;
        first_dungeon_title_card.x = 0.0f;
        first_dungeon_title_card.y = 0.0f;
        sprite_draw(&first_dungeon_title_card, back_surface);
    } else if (frames == TITLE_CARD_FRAMES) {
        dungeon_sprite_free(&first_dungeon_title_card);
        frames = TITLE_CARD_GONE;
    }
}

// After an exit the battle counters start again for the next room.
void room_change()
{
    // previous_room differs from current_room only between an exit and the next room's set-up.
    if (current_room == previous_room)
        return;
    battle_record.monsters_alive = 0;
    battle_record.battle_monster_count = 0;
    for (MonsterRecord& monster : room_monsters)
        monster.counted_dead = 0;
    hero_state.equipment_changed = 0;
}

void sky()
{
    const RoomRow* row = room_row(current_room);
    // Only rooms whose graph row asks for sky draw it. It is also skipped on the frame an exit
    // leaves a room, because room_ready stays 0 until the next set-up.
    if (scene_loaded != 1 || room_ready != 1 || !row || !row->sky)
        return;
    // The sky scrolls one pixel left each frame before it is drawn.
    bitmap_scroll(&sky_overlay, -1, 0);
    bitmap_draw_to_back(&sky_overlay, true);
}

void battle_markers()
{
    // In room 1 the boss takes the first monster slot.
    MonsterRecord* first = current_room == 1 ? &boss1_record : &room_monsters[0];
    monster_status_update(first, &room_monsters[1], &room_monsters[2], &battle_record, &hero_state);
    if (battle_record.battle_active != 1)
        return;
    // At story stage 1 outside room 38, the boss record fills all three cursor slots.
    if (current_room != 38 && hero_state.story_stage == 1)
        battle_cursors_draw(&boss1_record, &boss1_record, &boss1_record, &hero_state, &battle_record,
                            &attack_icon_sprite, &target_cursor_sprite, &dodge_icon_sprite);
    else
        battle_cursors_draw(&room_monsters[0], &room_monsters[1], &room_monsters[2], &hero_state, &battle_record,
                            &attack_icon_sprite, &target_cursor_sprite, &dodge_icon_sprite);
}

// The room's branch; 1 when the frame ends at once.
int room_frame()
{
    const DungeonRoomHooks* hooks = dungeon_room_current_hooks();
    // A current room outside 1 to 40, or a room with no frame hook, counts as 0.
    return hooks && hooks->frame ? hooks->frame() : 0;
}

} // namespace

void scene_first_dungeon()
{
    // Passes before the load only count. The pass that loads goes on to draw this frame in full.
    if (scene_loaded == 0)
        load_step();
    // The ambience waits for the load: before it the holders name no sound of this scene.
    if (scene_loaded == 1)
        ambience();
    display_fill_surface(back_surface, 0, nullptr);
    // Before the load, only the escape test runs; frame_end is not reached.
    if (scene_loaded != 1) {
        frame_escape_test();
        return;
    }

    // The room's branch may leave the scene or take room 2's way into room 1; then nothing else of
    // this frame runs, frame_end included.
    if (room_frame())
        return;
    keyboard_read();
    Sprite* field = hero_state.field_sprite;
    // Taken before hero_control moves him, so the walls in the next frame's room branch put him
    // back here.
    hero_prev_x = int32_t(field->x);
    hero_prev_y = int32_t(field->y);
    room_tail(TAIL_BEHIND_HERO);
    if (hero_state.hp > 0.0f)
        hero_control(&hero_state);
    room_tail(TAIL_OVER_HERO);
    room_change();
    room_tail(TAIL_FRONT);
    left_room_tail();
    sky();
    room_tail(TAIL_COLUMNS);
    battle_overlay();
    room_tail(TAIL_AFTER_OVERLAY);
    battle_markers();
    if (hero_state.hp > 0.0f)
        hero_status_update(&hero_state, &poison_icon_sprite, &battle_record);
    // While the counter is at or below DYING_HERO_LAST_FRAME the dying animation plays; the first
    // frame past it ends the game.
    if (hero_state.hp <= 0.0f) {
        if (death_frame_counter() <= float(DYING_HERO_LAST_FRAME))
            death_frame();
        else
            game_over();
    }
    room_tail(TAIL_EVENTS);
    if (portal_flash_on == 1)
        bitmap_draw_to_back(&flash_image, true);
    room_tail(TAIL_SPRING);
    title_card();
    room_tail(TAIL_LAST);
    menus_draw(&hero_state, MENUS_KEEP_DIALOGUE);
    // Dark rooms cover everything drawn so far, the menus included.
    const RoomRow* row = room_row(current_room);
    if (row && row->dark)
        bitmap_draw_to_back(&black_overlay, true);
    frame_end();
}

void dungeon_leave_through_portal()
{
    // Everything is freed before the scene changes. With scene_loaded and room_ready at 0, a later
    // entry waits and loads again.
    scene_release(LEAVE_PORTAL);
    battle_record.flash_request = 1;
    hold_scene_clear(&hero_state);
    scene_loaded = 0;
    room_ready = 0;
    // Once the first scroll is read, the villain's story comes next; otherwise the mountain
    // follows, entered at room 34.
    if (hero_state.key_items[KEY_RIDDLE_READ] == 1) {
        current_scene = SCENE_STORY_KALIX;
    } else {
        current_scene = SCENE_MOUNTAIN;
        current_room = 34;
    }
    previous_room = 0;
}

void first_dungeon_release()
{
    // Only the made objects are freed; sounds and flags are left as they are.
    dungeon_free_all();
}
