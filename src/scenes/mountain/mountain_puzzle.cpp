/*
 * Runs the Talisman puzzle of the mountain. Each room's spot comes from talisman_spots by room
 * number, and talisman_spot_draw places and draws mountain_symbol_sprite. talisman_prompt measures
 * the hero's distance from wherever that sprite was last placed, and key 1 sets bytes of
 * hero_state.puzzle_flags according to the spot's role. Those bytes decide which spots glow, what
 * room 34 shows, and whether talisman_portal_use lets the hero through the portal.
 */
#include "scenes/mountain/mountain_puzzle.h"


#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/mountain/mountain_paths.h"
#include "scenes/mountain/mountain_scene.h"
#include "scenes/mountain/mountain_shared.h"

Sprite glow_ring_sprite;
Sprite mountain_symbol_sprite;

namespace {

constexpr FrameCut glow_ring_cuts[] = {
    {"./Particles/yellow_ring.bmp", 0, 4, 1}, {nullptr, 1, 3, 1}, {nullptr, 2, 2, 1},
    {nullptr, 3, 1, 1}, {nullptr, 4, 0, 1}, {nullptr, 5, 1, 1}, {nullptr, 6, 2, 1},
    {nullptr, 7, 3, 1}, {nullptr, 8, 4, 1},
};

constexpr FrameCut symbol_cuts[] = {
    {"./Particles/symbol.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 0, 1}, {nullptr, 3, 1, 1},
};

enum SpotRole : uint8_t {
    SPOT_BEEP,           // always beeps
    SPOT_CHAIN,          // the wind chain: accepted in order
    SPOT_LEDGE,          // a ledge cave: accepted once
    SPOT_PICTURE_ONLY,   // no prompt
    SPOT_VOICE,          // room 34: accepted after both ledges
};

// One room's spot. Each room appears once in talisman_spots, so spot_of's first match is the only
// one.
struct TalismanSpot {
    int8_t room;
    float x, y;          // the symbol's top-left corner (room 34: where it stands now)
    uint8_t role;
    // For SPOT_CHAIN the byte is also the spot's place in the chain: byte k is accepted only once
    // bytes 0 to k-1 are all 1.
    int8_t flag;         // the puzzle byte it sets and shows as used; -1 none
};

// The chain rooms 6, 9, 17, 21 and 32 carry bytes 0 to 4 in that order. Beep spots carry -1, so
// spot_used is false for them and they never glow. Room 34's x and y of 0 are not read by
// talisman_spot_draw, which skips the voice spot.
constexpr TalismanSpot talisman_spots[] = {
    {5, 350, 170, SPOT_BEEP, -1},
    {6, 320, 140, SPOT_CHAIN, 0},
    {7, 320, 140, SPOT_BEEP, -1},
    {8, 120, 140, SPOT_BEEP, -1},
    {9, 300, 180, SPOT_CHAIN, 1},
    {17, 300, 180, SPOT_CHAIN, 2},
    {18, 300, 180, SPOT_BEEP, -1},
    {19, 300, 180, SPOT_PICTURE_ONLY, -1},
    {20, 300, 180, SPOT_BEEP, -1},
    {21, 266, 264, SPOT_CHAIN, 3},
    {27, 300, 180, SPOT_BEEP, -1},
    {28, 300, 180, SPOT_BEEP, -1},
    {30, 300, 180, SPOT_BEEP, -1},
    {32, 238, 261, SPOT_CHAIN, 4},
    {34, 0, 0, SPOT_VOICE, TALISMAN_VOICE},
    {35, 50, 120, SPOT_LEDGE, TALISMAN_LEDGE_WEST},
    {36, 480, 120, SPOT_LEDGE, TALISMAN_LEDGE_EAST},
};

// Where the prompt stands: the box, the text's x and the "ACTION" line's y.
struct PromptPlace {
    float box_x, box_y;
    int text_x, text_y;
};

// Room 35's spot stands at the left (x 50) and its box is drawn at x 360, while every room but 34
// and 35 uses the top-left place.
constexpr PromptPlace prompt_ledge = {160, 150, 190, 185};   // room 34
constexpr PromptPlace prompt_west = {360, 0, 390, 35};       // room 35
constexpr PromptPlace prompt_usual = {0, 0, 30, 35};

constexpr const char* voice_lines[] = {
    "Kiyoki heard a voice inside his head :",
    "A place so hidden, one has to use one's ear. For when there is no wind,",
    "there is no life. Seek such a spot then all will be revealed by the Talisman!",
    "Travel in the direction of the wind, south east to north east then east to west.",
};

// Both distances are compared with scene_centre_distance from the symbol to the hero's field
// sprite.
constexpr int SPOT_NEAR = 50;          // the prompt shows this close
constexpr int PORTAL_NEAR = 30;        // the portal takes the hero this close
constexpr uint32_t KEY_WAIT_MS = 100;  // after a use, so one press is not read twice

uint8_t* flags()
{
    return hero_state.puzzle_flags;
}

const TalismanSpot* spot_of(int room)
{
    for (const TalismanSpot& spot : talisman_spots)
        if (spot.room == room)
            return &spot;
    return nullptr;
}

bool spot_used(const TalismanSpot& spot)
{
    // The voice spot counts as used only when both ledge bytes and the voice byte are nonzero.
    if (spot.role == SPOT_VOICE)
        return flags()[TALISMAN_LEDGE_WEST] && flags()[TALISMAN_LEDGE_EAST] && flags()[TALISMAN_VOICE];
    // Other spots are used only when their byte is exactly 1; a flag of -1 never is.
    return spot.flag >= 0 && flags()[spot.flag] == 1;
}

bool chain_done_before(int flag)
{
    // Checks bytes 0 up to flag-1 only. For flag 0 the loop is empty and the answer is true, which
    // lets room 6 start the chain. Example: chain_done_before(3) needs bytes 0, 1 and 2 all equal
    // to 1.
    for (int k = TALISMAN_CHAIN_FIRST; k < flag; ++k)
        if (flags()[k] != 1)
            return false;
    return true;
}

void symbol_draw(bool step)
{
    // With step false the current frame is drawn without advancing, so an unused spot shows a
    // still symbol.
    if (step)
        sprite_animate(&mountain_symbol_sprite);
    sprite_draw(&mountain_symbol_sprite, back_surface);
}

void ring_draw()
{
    sprite_animate(&glow_ring_sprite);
    sprite_draw_scaled(&glow_ring_sprite, 100, 100, back_surface);
}

void pillar_glows_draw(bool step)
{
    if (step)
        sprite_animate(&pillar_glow_sprite);
    // The one glow sprite is moved over each pillar in turn, 5 pixels right of the pillar's x and
    // at y 0, and drawn twice.
    for (const Sprite* pillar : {&pillar_sprite_left, &pillar_sprite_right}) {
        pillar_glow_sprite.x = pillar->x + 5.0f;
        pillar_glow_sprite.y = 0.0f;
        sprite_draw(&pillar_glow_sprite, back_surface);
    }
}

void accept(int flag)
{
    // Every accepted use plays the portal's sound, not only the use that opens the portal.
    sound_play(snd_mountain_portal, 0);
    flags()[flag] = 1;
}

void beep()
{
    sound_play(hero_state.battle_sounds[BATTLE_SOUND_BEEP], 0);
}

// What key 1 does at the spot.
void talisman_use(const TalismanSpot& spot)
{
    uint8_t* f = flags();
    switch (spot.role) {
    case SPOT_BEEP:
        beep();
        break;
    case SPOT_CHAIN:
        // A chain spot is accepted only when every earlier byte is 1 and its own is 0. It beeps
        // when the spot just before it is still unused; otherwise nothing happens, so an
        // already-used spot is silent and room 6 (byte 0) never beeps. Example: room 21 (byte 3)
        // with bytes 0 to 2 set is accepted; with byte 2 unset it beeps.
        if (chain_done_before(spot.flag) && f[spot.flag] == 0)
            accept(spot.flag);
        else if (spot.flag > TALISMAN_CHAIN_FIRST && f[spot.flag - 1] == 0)
            beep();
        break;
    case SPOT_LEDGE:
        // A ledge is accepted once; later presses do nothing, not even a beep.
        if (f[spot.flag] == 0)
            accept(spot.flag);
        break;
    case SPOT_VOICE:
        // The voice beeps only while a ledge byte is 0; once the voice is accepted, further
        // presses are silent.
        if (f[TALISMAN_LEDGE_WEST] == 1 && f[TALISMAN_LEDGE_EAST] == 1 && f[TALISMAN_VOICE] == 0)
            accept(TALISMAN_VOICE);
        else if (f[TALISMAN_LEDGE_WEST] == 0 || f[TALISMAN_LEDGE_EAST] == 0)
            beep();
        break;
    default:
        break;
    }
}

void prompt_draw(const PromptPlace& place)
{
    // The shared menu box is moved for the prompt and put back at 0, 0 afterwards, so later
    // drawing of menu_box_sprite finds it at the origin.
    menu_box_sprite.x = place.box_x;
    menu_box_sprite.y = place.box_y;
    sprite_draw(&menu_box_sprite, back_surface);
    text_draw("ACTION", place.text_x, place.text_y, TEXT_YELLOW, back_surface);
    text_draw("1. Use Kiyoki's Talisman", place.text_x, place.text_y + 15, TEXT_GREEN, back_surface);
    menu_box_sprite.x = 0.0f;
    menu_box_sprite.y = 0.0f;
}

void voice_draw()
{
    bitmap_draw_to_back(&dialogue_box_image, true);
    // The four lines stand 15 pixels apart, at y 360, 375, 390 and 405, over the dialogue box
    // image.
    int line_y = 360;
    for (const char* line : voice_lines) {
        text_draw(line, 50, line_y, TEXT_GREEN, back_surface);
        line_y += 15;
    }
}

} // namespace

void talisman_sprites_make()
{
    mountain_sprite_remake({&glow_ring_sprite, 30, 24, 9, CYCLE_SPRITE, BUILD_TABLE(glow_ring_cuts), nullptr, 0, 4, 0});
    talisman_symbol_remake();
}

void talisman_symbol_remake()
{
    mountain_sprite_remake({&mountain_symbol_sprite, 150, 99, 4, CYCLE_SPRITE, BUILD_TABLE(symbol_cuts), nullptr, 0, 8, 0});
}

void talisman_sprites_free()
{
    sprite_destroy(&glow_ring_sprite);
    sprite_destroy(&mountain_symbol_sprite);
}

void talisman_spot_draw(int room)
{
    const TalismanSpot* spot = spot_of(room);
    // Room 34's spot is drawn by talisman_portal_look; a room without a spot draws nothing.
    if (!spot || spot->role == SPOT_VOICE)
        return;
    const bool used = spot_used(*spot);
    mountain_symbol_sprite.x = spot->x;
    mountain_symbol_sprite.y = spot->y;
    // The symbol animates only once the spot is used, and only then does the ring show, 22 pixels
    // right of the symbol's x.
    symbol_draw(used);
    if (used) {
        glow_ring_sprite.x = spot->x + 22.0f;
        glow_ring_sprite.y = spot->y;
        ring_draw();
    }
}

void talisman_portal_look()
{
    const uint8_t* f = flags();
    // In every state the symbol is first drawn unstepped; the branches add to it.
    symbol_draw(false);
    // TALISMAN_PORTAL_OPEN + 1 makes this need bytes 0 to 4 all set. Here the symbol's animation
    // is advanced after it was drawn, so the change shows on the next frame. The portal circle
    // takes the glow ring's position as last set and is drawn 100 by 100 before the ring, which
    // lies over it.
    if (chain_done_before(TALISMAN_PORTAL_OPEN + 1)) {
        sprite_animate(&mountain_symbol_sprite);
        pillar_glows_draw(true);
        portal_circle_sprite.x = glow_ring_sprite.x;
        portal_circle_sprite.y = glow_ring_sprite.y;
        sprite_animate(&portal_circle_sprite);
        sprite_draw_scaled(&portal_circle_sprite, 100, 100, back_surface);
        ring_draw();
    } else if (f[TALISMAN_LEDGE_WEST] && f[TALISMAN_LEDGE_EAST] && f[TALISMAN_VOICE]) {
        // After the voice but before the chain is complete, the symbol is drawn a second time,
        // stepped, with the ring over it.
        symbol_draw(true);
        ring_draw();
    }
}

void talisman_portal_front_glow()
{
    // Only byte 4 is tested here. The glow is drawn without stepping; only talisman_portal_look
    // advances its animation.
    if (flags()[TALISMAN_PORTAL_OPEN] == 1)
        pillar_glows_draw(false);
}

bool talisman_portal_use()
{
    // Trace: if the portal is closed or the hero is farther than 30, it returns false without
    // holding him. Near, it holds him on every frame. On the first frame the sound is silent and
    // portal_flash is 0, so the sound starts, portal_flash and the flash request become 1, and it
    // returns false while the sound plays. Once the sound has ended, portal_flash is already 1 so
    // the sound is not replayed, the hero leaves and it returns true.
    if (flags()[TALISMAN_PORTAL_OPEN] != 1 ||
        scene_centre_distance<double>(&mountain_symbol_sprite, hero_state.field_sprite) > PORTAL_NEAR)
        return false;
    hold_open(&hero_state, HOLD_PORTAL);
    if (!sound_is_playing(snd_mountain_portal)) {
        if (portal_flash == 0)
            sound_play(snd_mountain_portal, 0);
        portal_flash = 1;
        battle_record.flash_request = 1;
    }
    if (sound_is_playing(snd_mountain_portal))
        return false;
    mountain_leave_through_portal();
    return true;
}

void talisman_prompt()
{
    const TalismanSpot* spot = spot_of(current_room);
    // Needs the Talisman (key item byte exactly 1) and a spot that is not picture-only, so room 19
    // never prompts.
    if (hero_state.key_items[KEY_TALISMAN_OWNED] != 1 || !spot || spot->role == SPOT_PICTURE_ONLY)
        return;
    // No prompt while monsters are alive, during a battle or while a level-up is pending.
    if (battle_record.monsters_alive != 0 || battle_record.battle_active || hero_state.level_up_pending)
        return;
    // Measured from the symbol where it was last placed; for rooms other than 34 that is
    // talisman_spot_draw's placement.
    if (scene_centre_distance<double>(&mountain_symbol_sprite, hero_state.field_sprite) > SPOT_NEAR)
        return;

    const uint8_t* f = flags();
    // Room 34 shows the prompt until the voice is accepted, then the voice's text until the portal
    // opens, then nothing. Key 1 is still read in every state.
    if (current_room == 34) {
        if (f[TALISMAN_VOICE] == 0)
            prompt_draw(prompt_ledge);
        else if (f[TALISMAN_PORTAL_OPEN] == 0)
            voice_draw();
    } else {
        prompt_draw(current_room == 35 ? prompt_west : prompt_usual);
    }
    if (hold_key_take(DIK_1)) {
        talisman_use(*spot);
        clock_wait(KEY_WAIT_MS);
    }
}
