/*
 * Runs the north forest's story events and draws room 7, which has no draw list of its own. Room
 * 7's frame builds the room whenever room_ready is 0, draws the background, animated prop and
 * trees, and applies its walls. On an exit it draws the front trees, frees the room's pictures and
 * sets current_room, and room7_front_layer draws the trees that cover the hero. Kalix walks in
 * from above the screen, waits, then sends the hero to the second dungeon. The chest holds the
 * hero for a timed message, the monologue holds him until A is taken, and the springs heal through
 * the shared save icon.
 */
#include "scenes/north_forest/forest_story.h"

#include <cstring>

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/north_forest/cave_gate.h"
#include "scenes/north_forest/forest_scene.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/save_icon.h"
#include "scenes/story/story_common.h"
#include "ui/panels.h"
#include "ui/menu_common.h"

Sprite kalix_sprite;
// Set to 1 when A opens the chest and back to 0 once the message has run for chest_message_ms;
// while it is 1 the chest step runs wherever the hero stands.
uint8_t chest_opening;
uint8_t chest_timer_started;
float chest_timer_start;
float chest_timer_now;

namespace {

// Room 7's walls; record 4 is written empty, since the room applies five.
constexpr CollisionRect room7_walls[] = {
    {0, 172, 0, 0, 2}, {0, 0, 0, 62.5f, 5}, {411, 471, 162.5f, 190, 1}, {505, 700, 198, 700, 1}, {0, 0, 0, 0, 0},
};
// Records 0 to 4 of collision_rects are copied from room7_walls and applied; on exit records 0 to
// 29 are reset.
constexpr int room7_applied = 5;
constexpr int walls_reset_on_exit = 30;

constexpr float arrival_x = 270, arrival_y = 98;
constexpr float spring_7_x = 200, spring_7_y = 90;

// Kalix's words and frames.
constexpr int KALIX_LOADED = 0, KALIX_WAIT = 1;
constexpr int kalix_walk_frame = 8, kalix_stand_frame = 6, kalix_wait_frame = 5;
// Kalix starts at y -100 and moves 7.5 down each frame while y is at most 170. After 36 steps y is
// exactly 170, so a 37th step takes him to 177.5, where he stops.
constexpr float kalix_stop_y = 170, kalix_step = 7.5f;
// Counted once per frame after he stops: at 50 the stand frame gives way to the wait frame, and on
// the frame the count reaches 200 he leaves.
constexpr int kalix_wait_turn = 50, kalix_wait_end = 200;

constexpr float chest_zone_y_min = 298, chest_zone_y_max = 360;
constexpr float chest_message_ms = 2000;
constexpr uint32_t key_wait_ms = 100;

Sprite* hero()
{
    return hero_state.field_sprite;
}

Sprite* large_tree()
{
    return &tree_templates[TREE_LARGE];
}

Sprite* small_tree()
{
    return &tree_templates[TREE_SMALL];
}

// Placement runs first so the arrival test sees the hero's new x; room_ready 1 keeps room7_frame
// from building the room again.
void room7_setup()
{
    room7_place();
    Sprite* h = hero();
    forest_make_image(&room_background, "./Maps/NorthGreenForest/forest2.bmp", 640, 480);
    forest_prop_make();
    forest_tree_templates_make();
    if (h->x == arrival_x)
        sound_play(snd_portal, 0);
    room_ready = 1;
    previous_room = 7;
}

// The trees an exit draws over the last picture of the room.
void room7_leave(int target)
{
    sprite_draw_at(large_tree(), 440, 100);
    sprite_draw_at(large_tree(), 440, 150);
    sprite_draw_at(large_tree(), 440, 230);
    sprite_draw_at(large_tree(), 0, 10);
    sprite_draw_at(small_tree(), 0, 130);
    sprite_draw_at(small_tree(), 0, 250);
    bitmap_destroy(&room_background);
    sprite_destroy(large_tree());
    sprite_destroy(small_tree());
    sprite_destroy(&prop_template);
    collision_rects_reset(collision_rects, walls_reset_on_exit);
    current_room = target;
    room_ready = 0;
    previous_room = 7;
}

void kalix_make()
{
    // Nine cuts of one picture: cuts 0 to 4 take columns 0 to 4 of row 0 and cuts 5 to 8 take
    // columns 0 to 3 of row 1, so walk frame 8 is column 3 of row 1.
    static constexpr FrameCut cuts[] = {
        {"./NPCs/kalix0s.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
        {nullptr, 4, 4, 0},              {nullptr, 5, 0, 1}, {nullptr, 6, 1, 1}, {nullptr, 7, 2, 1},
        {nullptr, 8, 3, 1},
    };
    static constexpr SpriteRecipe recipe = {&kalix_sprite, 56, 72, 38, SEQUENCE_SPRITE, BUILD_TABLE(cuts),
                                            nullptr, 0, 0, 0};
    forest_make(recipe);
}

// Kalix's scene is over: the hero goes into the second dungeon's room 3.
void kalix_leave()
{
    sprite_destroy(&kalix_sprite);
    // Clearing both ints makes the next appearance build Kalix again and restart his wait from 0.
    kalix_sprite.game_ints[KALIX_LOADED] = 0;
    kalix_sprite.game_ints[KALIX_WAIT] = 0;
    Sprite* h = hero();
    sprite_show(h);
    hero_state.story_stage = 7;
    h->x = 283;
    h->y = 400;
    room_ready = 0;
    current_room = 3;
    previous_room = 0;
    current_scene = SCENE_SECOND_DUNGEON;
    cave_gate_free();
    std::memset(hero_state.puzzle_flags, 0, sizeof hero_state.puzzle_flags);
    forest_leave_scene();
}

void chest_timer_reset()
{
    chest_timer_started = 0;
    chest_timer_start = 0;
    chest_timer_now = 0;
}

void spring(float icon_x, float icon_y)
{
    // The shared save icon is moved to this spring first, so save_icon_hero_near tests the hero
    // against this spring and not the last one placed.
    save_icon_sprite.x = icon_x;
    save_icon_sprite.y = icon_y;
    if (save_icon_hero_near())
        save_icon_spring_heal(250.0f, 280, title_card_counter >= TITLE_CARD_GONE);
}

} // namespace

void forest_spring_icon(float x, float y)
{
    save_icon_pulse();
    save_icon_sprite.x = x;
    save_icon_sprite.y = y;
    if (title_card_counter >= TITLE_CARD_GONE)
        save_icon_draw();
}

void room7_place()
{
    Sprite* h = hero();
    // From room 6 the hero stands at x 605, two short of the east exit at 607, so he is not sent
    // straight back. From room 5 his x is clamped into 180..500 and y set to 426, above the south
    // exit's 460.
    if (previous_room == 6) {
        h->x = 605;
        if (h->y >= 190)
            h->y = 190;
    } else if (previous_room == 5) {
        if (h->x <= 180)
            h->x = 180;
        if (h->x >= 500)
            h->x = 500;
        h->y = 426;
    } else if (previous_room == 0) {
        h->x = arrival_x;
        h->y = arrival_y;
    }
    for (int i = 0; i < room7_applied; ++i)
        collision_rects[i] = room7_walls[i];
}

int room7_exit_test()
{
    const Sprite* h = hero();
    if (h->x >= 607)
        return 6;
    if (h->y >= 460)
        return 5;
    return 0;
}

int room7_bounds()
{
    collision_rects_apply(&hero_state, collision_rects, room7_applied);
    // A held hero stays in the room he stands in.
    return hero_held(&hero_state) ? 0 : room7_exit_test();
}

void room7_frame()
{
    if (room_ready == 0)
        room7_setup();
    // One animation step per frame drives all eight prop drawings: the placed one at x 250, six
    // from 300 to 550 in steps of 50, and one at 600.
    bitmap_draw_to_back(&room_background, 0);
    prop_template.x = 250;
    prop_template.y = 80;
    sprite_animate(&prop_template);
    sprite_draw(&prop_template, back_surface);
    for (float x = 300; x <= 550; x += 50)
        sprite_draw_at(&prop_template, x, 80);
    sprite_draw_at(large_tree(), 440, 100);
    sprite_draw_at(large_tree(), 480, -150);
    sprite_draw_at(large_tree(), 0, -150);
    sprite_draw_at(small_tree(), 320, 10);
    sprite_draw_at(&prop_template, 600, 80);
    forest_spring_icon(spring_7_x, spring_7_y);
    if (const int target = room7_bounds())
        room7_leave(target);
}

void room7_front_layer()
{
    sprite_draw_at(large_tree(), 0, 10);
    sprite_draw_at(small_tree(), 0, 130);
    sprite_draw_at(small_tree(), 0, 250);
    sprite_draw_at(large_tree(), 440, 100);
    // The hero walks behind this tree while his feet are above its base.
    if (hero()->y <= 175)
        sprite_draw_at(small_tree(), 320, 10);
    sprite_draw_at(large_tree(), 440, 150);
    sprite_draw_at(large_tree(), 440, 230);
}

bool kalix_appearance()
{
    int32_t& loaded = kalix_sprite.game_ints[KALIX_LOADED];
    int32_t& wait = kalix_sprite.game_ints[KALIX_WAIT];
    if (loaded == 0) {
        kalix_make();
        loaded = 1;
        kalix_sprite.x = 250;
        kalix_sprite.y = -100;
    }
    // Drawn before the move, so each frame shows where he stood at the end of the previous one.
    sprite_draw(&kalix_sprite, back_surface);
    if (kalix_sprite.y <= kalix_stop_y) {
        kalix_sprite.y += kalix_step;
        kalix_sprite.current_frame = kalix_walk_frame;
        return false;
    }
    kalix_sprite.current_frame = kalix_stand_frame;
    wait += 1;
    if (wait >= kalix_wait_turn)
        kalix_sprite.current_frame = kalix_wait_frame;
    panel_message("Hmm...??? I am feeling suspicious. I better wait here.....", "Kalix:", empty_text,
                  &dialogue_box_image);
    sprite_draw_at(&face_kalix_sprite, 18, 255);
    if (wait >= kalix_wait_end) {
        kalix_leave();
        return true;
    }
    return false;
}

void dark_wood_chest_step()
{
    // Owning the Dark Wood already ends the step, so once the message has run the chest never
    // opens again.
    if (current_room != 4 || scene_loaded != 1 || room_ready != 1 || hero_state.key_items[KEY_DARK_WOOD_OWNED] != 0)
        return;
    // The chest opens to A within its reach; its message then runs out
    // wherever the hero stands.
    const Sprite* h = hero();
    // The reach is the chest's width widened by 10 on each side: a chest at x 300 and 44 wide
    // accepts x 290 to 354.
    const float x_min = dark_wood_chest.x - 10, x_max = dark_wood_chest.x + float(dark_wood_chest.width) + 10;
    const bool at_chest = h->x >= x_min && h->x <= x_max && h->y >= chest_zone_y_min && h->y <= chest_zone_y_max;
    if (chest_opening == 0 && !at_chest)
        return;
    if (chest_opening == 0 && hold_key_take(DIK_A)) {
        sound_play(snd_forest_door, 0);
        hold_open(&hero_state, HOLD_ITEM_MESSAGE);
        hero_run_anim = 0;
        hero_running = 0;
        chest_opening = 1;
        forest_sound_start(hero_state.battle_sounds[BATTLE_SOUND_STAR]);
        dark_wood_chest.current_frame = 1;
        clock_wait(key_wait_ms);
    }
    if (chest_opening != 1)
        return;
    if (!chest_timer_started) {
        chest_timer_started = 1;
        chest_timer_start = float(host_clock_ms());
    }
    chest_timer_now = float(host_clock_ms());
    panel_message(empty_text, "Obtained Dark Wood!", empty_text, &dialogue_box_image);
    // After 2000 ms the item is given and the hold closed; the timer is reset so a later message
    // starts its own count.
    if (chest_timer_now - chest_timer_start >= chest_message_ms) {
        chest_timer_reset();
        hero_state.key_items[KEY_DARK_WOOD_OWNED] = 1;
        hold_close(&hero_state, HOLD_ITEM_MESSAGE);
        chest_opening = 0;
    }
}

void arrival_monologue()
{
    if (hero_state.story_stage != 3)
        return;
    hero_run_anim = 0;
    hero_running = 0;
    hold_open(&hero_state, HOLD_THOUGHT);
    sprite_set_animation(&hero_sprite, 2);
    bitmap_draw_to_back(&dialogue_box_image, 1);
    menu_text(50, 345, TEXT_YELLOW, "A: Close Dialogue");
    menu_text(50, 360, TEXT_GREEN, "Kiyoki :");
    menu_text(50, 375, TEXT_GREEN, "The next Scroll must be located in a Cave in this Forest!");
    menu_text(50, 390, TEXT_GREEN, "I wonder where I should use the Talisman.....");
    menu_text(50, 405, TEXT_GREEN, "hmmm... Color Stones... I have to solve the riddles to open the Cave!");
    if (hold_key_take(DIK_A)) {
        hero_state.story_stage = 4;
        hold_close(&hero_state, HOLD_THOUGHT);
        clock_wait(key_wait_ms);
    }
}

void forest_springs()
{
    if (scene_loaded != 1 || room_ready != 1)
        return;
    if (current_room == 14)
        spring(FOREST_SPRING_14_X, FOREST_SPRING_14_Y);
    if (current_room == 7)
        spring(spring_7_x, spring_7_y);
}

void forest_story_release()
{
    sprite_destroy(&kalix_sprite);
    kalix_sprite.game_ints[KALIX_LOADED] = 0;
    kalix_sprite.game_ints[KALIX_WAIT] = 0;
    chest_opening = 0;
    chest_timer_reset();
}
