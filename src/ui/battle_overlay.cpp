/*
 * Draws the battle head-up display and its timed pieces each frame from battle_record and
 * hero_state, and turns their one-shot request bytes back off when each piece ends. battle_overlay
 * runs the pieces in a fixed order, so later ones draw over earlier ones: hit icons, the bars,
 * skill messages, the flash, the intro banner and the results panel. Each piece keeps its progress
 * in the file's globals or in sprite positions and game ints, so it resumes where it left off on
 * the next frame. The results panel raises the flash request as it closes, and the flash then
 * shows from the following frame.
 */
#include "ui/battle_overlay.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "ui/menu_common.h"
#include "ui/panels.h"

Sprite hero_hit_icon;
Sprite no_damage_icon;
Sprite big_hit_icon;
uint8_t skill_message_showing;
float skill_message_start;
float skill_message_now;
int32_t flash_frames;
uint8_t overlay_battle_seen;

// The hit icons in the order they are handled: the byte that raises each and
// its cell of "./guis.bmp".
struct HitIcon {
    // Pointer to the BattleRecord byte that shows this icon; hit_icons_update clears it after
    // HIT_ICON_FRAMES frames of showing.
    uint8_t BattleRecord::*raised;
    Sprite* icon;
    int column, row;
};

// Both passes of hit_icons_update walk this table in this order, so a later icon draws over an
// earlier one on the same frame.
static const HitIcon hit_icons[] = {
    {&BattleRecord::hero_hit, &hero_hit_icon, 0, 2},
    {&BattleRecord::no_damage, &no_damage_icon, 6, 1},
    {&BattleRecord::big_hit, &big_hit_icon, 5, 1},
};

// The skills the overlay teaches, in the order it teaches them; each from the
// level of the skill table.
struct LearnedSkill {
    int skill;           // SkillIndex
    const char* text;
};

// learn_skills checks the entries in this order each frame; the first eligible one starts the
// shared message timer.
static const LearnedSkill learned_skills[] = {
    {SKILL_BLADE_THROW, "Learned SKILL : Blade Throw!"},
    {SKILL_MOON_BLADE, "Learned SKILL : Moon Blade!"},
    {SKILL_TWIRL_THROW, "Learned SKILL : Twirl Throw!"},
    {SKILL_DOUBLE_STRIKE, "Learned SKILL : Double Strike!"},
    {SKILL_SHADOWS_STRIKE, "Learned SKILL : Shadows Strike!"},
    {SKILL_FAST_STRIKE, "Learned SKILL : Fast Strike!"},
};

// The magic the results panel teaches after any battle in one room.
struct LearnedMagic {
    int32_t scene;
    int32_t room;
    // Member set to 1 the first time the results panel shows in that scene and room.
    int32_t HeroState::*learned;
    const char* text;
};

// Matched against current_scene and current_room while the panel slides, so a battle won in any
// other room teaches nothing here.
static const LearnedMagic learned_magics[] = {
    {SCENE_FIRST_DUNGEON, 38, &HeroState::thunder_learned, "Learned MAGIC : Thunder Magic!"},
    {SCENE_SECOND_DUNGEON, 46, &HeroState::water_learned, "Learned MAGIC : Water Magic!"},
};

static const MenuLine results_title = {50, 360, "BATTLE RESULTS:"};

// The head-up display's places.
static const float bar_y_bottom = 430.0f;
static const float bar_y_top = 10.0f;
static const float segment_step = 7.0f;
static const float hp_segment_x = 530.0f;
static const float dodge_segment_x = 25.0f;

// The banner and the results panel slide right until their x passes 600.
static const float slide_end_x = 600.0f;
static const float banner_step = 10.0f;
static const float results_step = 7.0f;
static const int flash_frame_count = 5;

// Zeroes the three game ints before destroying the sprite, so the next raise of the byte builds
// the icon afresh in the first pass of hit_icons_update.
static void hit_icon_free(const HitIcon& entry)
{
    Sprite* icon = entry.icon;
    icon->game_ints[HIT_ICON_INT_MADE] = 0;
    icon->game_ints[HIT_ICON_INT_PLACED] = 0;
    icon->game_ints[HIT_ICON_INT_FRAMES] = 0;
    sprite_destroy(icon);
}

static void hit_icons_update(BattleRecord* battle)
{
    // First pass: builds the picture for each raised byte whose icon does not exist yet, placed at
    // the battle's marker.
    for (const HitIcon& entry : hit_icons) {
        Sprite* icon = entry.icon;
        if (battle->*entry.raised && !icon->game_ints[HIT_ICON_INT_MADE]) {
            build_cell(icon, "./guis.bmp", 44, 44, entry.column, entry.row);
            icon->x = battle->marker_x;
            icon->y = battle->marker_y;
            icon->game_ints[HIT_ICON_INT_MADE] = 1;
        }
    }
    // Second pass: a raised icon takes the marker position once, counts a frame and draws; at
    // HIT_ICON_FRAMES (120) frames its byte is cleared, and on the next call the cleared byte with
    // a made icon frees it, so an icon stands 120 frames and goes one call later.
    for (const HitIcon& entry : hit_icons) {
        Sprite* icon = entry.icon;
        uint8_t& raised = battle->*entry.raised;
        if (raised && icon->game_ints[HIT_ICON_INT_MADE]) {
            if (!icon->game_ints[HIT_ICON_INT_PLACED]) {
                icon->x = battle->marker_x;
                icon->y = battle->marker_y;
                icon->game_ints[HIT_ICON_INT_PLACED] = 1;
            }
            icon->game_ints[HIT_ICON_INT_FRAMES] += 1;
            sprite_draw(icon, back_surface);
            if (icon->game_ints[HIT_ICON_INT_FRAMES] >= HIT_ICON_FRAMES)
                raised = 0;
        } else if (!raised && icon->game_ints[HIT_ICON_INT_MADE]) {
            hit_icon_free(entry);
        }
    }
}

// One bar of segments, a tenth of the maximum each. No segments where the
// maximum is not positive (nothing to measure against).
static void segment_bar(Sprite* segment, float value, float maximum, float y, bool frames_by_share)
{
    if (!(maximum > 0.0f))
        return;
    // Truncated share, e.g. 25 HP of 80 gives 31, which picks frame 1 and draws (31 + 9) / 10 = 4
    // segments; any share from 1 to 10 gives one segment, and values above the maximum give more
    // than ten.
    const int percent = int(value / maximum * 100.0f);
    if (percent > 0) {
        // Only the HP bar switches frames: frame 1 from 30 percent up, frame 0 below.
        if (frames_by_share)
            segment->current_frame = percent >= 30 ? 1 : 0;
        const int count = (percent + 9) / 10;
        // Both bars start at hp_segment_x; only y tells the HP and MP bars apart.
        for (int k = 0; k < count; ++k)
            sprite_draw_at(segment, hp_segment_x + segment_step * float(k), y);
    }
}

static void draw_hud(const HeroState* hero)
{
    sprite_draw_at(&dodge_label_sprite, 2.0f, bar_y_bottom);
    // The dodge bar draws one segment per dodge bar, not by share of the maximum.
    for (int i = 0; i < hero->dodge_bars; ++i)
        sprite_draw_at(&dodge_segment_sprite, dodge_segment_x + segment_step * float(i), bar_y_bottom);
    menu_textf(48, 440, TEXT_YELLOW, "%d / %d", hero->dodge_bars, hero->dodge_bars_max);

    face_kiyoki_sprite.x = 455.0f;
    face_kiyoki_sprite.y = bar_y_bottom;
    // Drawn 45 narrower and 40 shorter than the portrait's own size.
    sprite_draw_scaled(&face_kiyoki_sprite, face_kiyoki_sprite.width - 45, face_kiyoki_sprite.height - 40,
                       back_surface);

    sprite_draw_at(&hp_label_sprite, 500.0f, bar_y_bottom);
    segment_bar(&hp_segment_sprite, hero->hp, hero->hp_max, bar_y_bottom, true);
    // One hit point always shows, in whatever frame the bar used last.
    if (hero->hp == 1.0f)
        sprite_draw_at(&hp_segment_sprite, hp_segment_x, bar_y_bottom);
    menu_textf(560, 440, TEXT_YELLOW, "%d / %d", int(hero->hp), int(hero->hp_max));

    sprite_draw_at(&mp_label_sprite, 500.0f, bar_y_top);
    segment_bar(&mp_segment_sprite, hero->mp, hero->mp_max, bar_y_top, false);
    menu_textf(560, 20, TEXT_YELLOW, "%d / %d", int(hero->mp), int(hero->mp_max));
}

// Teaches the skills of levels 7 to 36, each after its message has shown
// for two seconds of clock time.
static void learn_skills(HeroState* hero)
{
    for (const LearnedSkill& entry : learned_skills) {
        // Skips skills already learned and those above the hero's level; several entries can
        // qualify on one frame, and each calls panel_message.
        if (hero->skill_learned[entry.skill] != 0 || hero->level < skill_table[entry.skill].learn_level)
            continue;
        // The timer starts, with the star sound, only while no message is running; the clock is
        // read again every frame and the skill is marked learned once SKILL_MESSAGE_MS has passed,
        // which also ends the message.
        if (!skill_message_showing) {
            skill_message_start = float(host_clock_ms());
            sound_play(hero->battle_sounds[BATTLE_SOUND_STAR], 0);
            skill_message_showing = 1;
        }
        skill_message_now = float(host_clock_ms());
        panel_message(empty_text, entry.text, empty_text, &dialogue_box_image);
        if (skill_message_now - skill_message_start >= SKILL_MESSAGE_MS) {
            skill_message_showing = 0;
            skill_message_start = 0.0f;
            skill_message_now = 0.0f;
            hero->skill_learned[entry.skill] = 1;
        }
    }
}

static void flash(BattleRecord* battle)
{
    // Runs only while the request byte is exactly 1.
    if (battle->flash_request != 1)
        return;
    // The flash image shows on calls 1 to 5; the sixth call clears the request and the counter
    // instead of drawing.
    flash_frames += 1;
    if (flash_frames <= flash_frame_count) {
        bitmap_draw_to_back(&flash_image, 1);
    } else {
        battle->flash_request = 0;
        flash_frames = 0;
    }
}

static void intro_banner(BattleRecord* battle)
{
    if (battle->intro_banner != 1)
        return;
    // The banner slides from x 0 in steps of 10 and is drawn at 0, 10, ... 600, so 61 frames; when
    // x passes 600 the request clears, flash_frames is zeroed and x returns to 0 for the next
    // battle.
    if (battle_panel_sprite.x <= slide_end_x) {
        sprite_draw_scaled(&battle_panel_sprite, 400, 400, back_surface);
        battle_panel_sprite.x += banner_step;
    } else {
        battle->intro_banner = 0;
        flash_frames = 0;
        battle_panel_sprite.x = 0.0f;
    }
}

static void results_panel(HeroState* hero, BattleRecord* battle)
{
    if (battle->results_showing != 1)
        return;
    int32_t* totals = battle_done_sprite.game_ints;
    // Slides in steps of 7 from x 0 and is drawn at 0 to 595, so 86 frames, setting action_running
    // on each of them.
    if (battle_done_sprite.x <= slide_end_x) {
        hero->action_running = 1;
        sprite_draw_scaled(&battle_done_sprite, 400, 400, back_surface);
        bitmap_draw_to_back(&dialogue_box_image, 1);
        menu_lines(&results_title, 1, TEXT_GREEN);
        menu_textf(50, 380, TEXT_YELLOW, "Total Collected Raw Materials value: %d", totals[RESULTS_INT_RAW_TOTAL]);
        menu_textf(50, 395, TEXT_YELLOW, "Total Exp gained: %d", totals[RESULTS_INT_EXP_TOTAL]);
        for (const LearnedMagic& magic : learned_magics) {
            if (current_scene != magic.scene || current_room != magic.room)
                continue;
            // The magic is learned and the star sound plays only on the first frame; its text
            // shows on every frame of the slide.
            if (hero->*magic.learned == 0) {
                hero->*magic.learned = 1;
                sound_play(hero->battle_sounds[BATTLE_SOUND_STAR], 0);
            }
            menu_text(50, 410, TEXT_GREEN, magic.text);
        }
        battle_done_sprite.x += results_step;
        return;
    }
    // Panel ended: raise the flash for the next frame, release action_running, zero the totals and
    // put the panel back at x 0; the sword sound starts unless it is already playing.
    battle->flash_request = 1;
    hero->action_running = 0;
    totals[RESULTS_INT_RAW_TOTAL] = 0;
    totals[RESULTS_INT_EXP_TOTAL] = 0;
    battle->results_showing = 0;
    battle_done_sprite.x = 0.0f;
    const int32_t sword = hero->battle_sounds[BATTLE_SOUND_SWORD];
    if (!sound_is_playing(sword))
        sound_play(sword, 0);
}

void battle_overlay()
{
    HeroState* hero = &hero_state;
    BattleRecord* battle = &battle_record;
    // The totals count only this battle's deaths: an escape or a defeat
    // after a kill must not carry them into the next results panel.
    if (battle->battle_active && !overlay_battle_seen) {
        battle_done_sprite.game_ints[RESULTS_INT_RAW_TOTAL] = 0;
        battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL] = 0;
    }
    overlay_battle_seen = battle->battle_active ? 1 : 0;

    hit_icons_update(battle);
    draw_hud(hero);
    learn_skills(hero);
    flash(battle);
    intro_banner(battle);
    results_panel(hero, battle);
}

void battle_cursors_draw(MonsterRecord* monster1, MonsterRecord* monster2, MonsterRecord* monster3, HeroState* hero,
                         BattleRecord* battle, Sprite* attack_icon, Sprite* target_cursor, Sprite* dodge_icon)
{
    const Sprite* hero_sprite_in_battle = hero->battle_sprite;
    // Nothing draws when the hero has no battle sprite.
    if (!hero_sprite_in_battle)
        return;
    const float x = hero_sprite_in_battle->x;
    const float y = hero_sprite_in_battle->y;
    // The timed-press icon and the target cursor show only on turn 0; the dodge icon below shows
    // on any turn.
    if (battle->battle_turn == 0) {
        // The timed-press icon sits against the hero sprite's right edge, only while the press
        // window is exactly 1.
        if (hero->attack_icon_window == 1)
            sprite_draw_at(attack_icon, x + float(hero_sprite_in_battle->width), y);
        MonsterRecord* const monsters[BATTLE_SLOT_COUNT] = {monster1, monster2, monster3};
        const int32_t target = hero->battle_target;
        // battle_target is 1-based; an out-of-range target or no live monsters draw no cursor, and
        // a missing record or sprite is skipped; the cursor sits 10 pixels left of the monster
        // sprite.
        if (battle->monsters_alive > 0 && target >= 1 && target <= BATTLE_SLOT_COUNT) {
            const MonsterRecord* monster = monsters[target - 1];
            if (monster && monster->monster_sprite)
                sprite_draw_at(target_cursor, monster->monster_sprite->x - 10.0f, monster->monster_sprite->y);
        }
    }
    // The dodge icon sits 80 right of and 5 below the hero's position, only with at least one
    // dodge bar.
    if (hero->dodge_window == 1 && hero->dodge_bars > 0)
        sprite_draw_at(dodge_icon, x + 80.0f, y + 5.0f);
}

void battle_overlay_release()
{
    // Frees only icons whose made flag is set, so a call with none made does nothing.
    for (const HitIcon& entry : hit_icons)
        if (entry.icon->game_ints[HIT_ICON_INT_MADE])
            hit_icon_free(entry);
}

void battle_overlay_reset()
{
    // Release first, which also zeroes each freed icon's game ints.
    battle_overlay_release();
    skill_message_showing = 0;
    skill_message_start = 0.0f;
    skill_message_now = 0.0f;
    flash_frames = 0;
    overlay_battle_seen = 0;
}
