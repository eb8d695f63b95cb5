#include "scenes/mountain/mountain_chest.h"

#include "battle/battle_common.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/mountain/mountain_shared.h"
#include "scenes/scene_shared.h"

Sprite bastilik_chest_sprite;

namespace {

constexpr int CHEST_INT_NOTICE = 0;
constexpr int CHEST_INT_NOTICE_FRAMES = 1;
constexpr int CHEST_FRAME_OPEN = 1;
constexpr float CHEST_X = 139.5f, CHEST_Y = 235;
constexpr int CHEST_NEAR = 30;
constexpr int32_t NOTICE_FRAMES = 99;        // the notice closes after this many
constexpr int32_t NOTICE_FRAMES_HELD = 49;   // or after this many while A is held

constexpr FrameCut chest_cuts[] = {{"./Particles/chestandstuff.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}};

void notice()
{
    int32_t* ints = bastilik_chest_sprite.game_ints;
    if (ints[CHEST_INT_NOTICE] != 1)
        return;
    bitmap_draw_to_back(&dialogue_box_image, true);
    text_draw("Obtained Bastilik Steel. It is a very rare steel!", 50, 360, TEXT_GREEN, back_surface);
    hold_open(&hero_state, HOLD_ITEM_MESSAGE);
    ints[CHEST_INT_NOTICE_FRAMES] += 1;
    if (ints[CHEST_INT_NOTICE_FRAMES] > NOTICE_FRAMES)
        ints[CHEST_INT_NOTICE] = 0;
    // A held cuts it short, but not an A that one of his menus drawn over it
    // has: the press belongs to what is on top.
    if (!hold_menu_over(&hero_state) && key_down(DIK_A)) {
        hero_running = 0;
        hero_run_anim = 0;
        if (ints[CHEST_INT_NOTICE_FRAMES] > NOTICE_FRAMES_HELD)
            ints[CHEST_INT_NOTICE] = 0;
    }
    if (ints[CHEST_INT_NOTICE] == 0)
        hold_close(&hero_state, HOLD_ITEM_MESSAGE);
}

} // namespace

void chest_make()
{
    mountain_sprite_remake({&bastilik_chest_sprite, 42, 42, 2, SPRITE_VISIBLE, BUILD_TABLE(chest_cuts), nullptr, 0, 0, 0});
    if (hero_state.key_items[KEY_BASTILIK_STEEL_OWNED] == 1)
        bastilik_chest_sprite.current_frame = CHEST_FRAME_OPEN;
}

void chest_draw()
{
    bastilik_chest_sprite.x = CHEST_X;
    bastilik_chest_sprite.y = CHEST_Y;
    sprite_draw(&bastilik_chest_sprite, back_surface);
}

void chest_step()
{
    if (current_room != 31)
        return;
    notice();
    // Opened by a press, as every chest is: an A held on from another use
    // does not open it when the hero walks up.
    if (bastilik_chest_sprite.current_frame == CHEST_FRAME_OPEN ||
        scene_centre_distance<double>(&bastilik_chest_sprite, hero_state.field_sprite) > CHEST_NEAR ||
        !hold_key_take(DIK_A))
        return;
    int32_t& owned = hero_state.key_items[KEY_BASTILIK_STEEL_OWNED];
    if (owned != 1) {
        owned = 1;
        bastilik_chest_sprite.game_ints[CHEST_INT_NOTICE] = 1;
        bastilik_chest_sprite.game_ints[CHEST_INT_NOTICE_FRAMES] = 0;
        battle_sound_start(hero_state.battle_sounds[BATTLE_SOUND_STAR]);
    }
    bastilik_chest_sprite.current_frame = CHEST_FRAME_OPEN;
    sound_play(snd_door, 0);
}

void chest_free()
{
    sprite_destroy(&bastilik_chest_sprite);
}
