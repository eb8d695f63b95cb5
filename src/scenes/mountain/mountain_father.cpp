/*
 * Runs the father's scene, split by story_stage. At stage -3 the scene is scripted. Each frame,
 * walk_room_change, hero_walk and father_walk move the hero and the father along their
 * PatrolWaypoint paths, and cutscene_step carries them from room 1 through room 2 to room 11.
 * father_talk then shows talk_pages one at a time, with page_turn on A. At the last turn the story
 * stage becomes 0 and father_walking becomes 1. The father then walks back down through the rooms
 * alone and fades the music back. The scene ends with story stage 1 once he passes FATHER_GONE_X
 * in room 1.
 */
#include "scenes/mountain/mountain_father.h"

#include <cmath>
#include <iterator>

#include "battle/battle_common.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/mountain/mountain_scene.h"
#include "scenes/mountain/mountain_shared.h"

Sprite father_sprite;
Sprite talisman_picture_sprite;
Sprite cast_card_1;
Sprite cast_card_2;
int32_t mountain_father_room;
PatrolWaypoint father_path[FATHER_PATH_POINTS];
PatrolWaypoint cutscene_hero_path[FATHER_PATH_POINTS];
int32_t father_path_index;
int32_t cutscene_hero_path_index;
int32_t father_walking;
int32_t cutscene_step;

namespace {

// Steps 2 to 7 each show talk_pages[step - 2], so steps 3 and 6 are pages too. page_turn adds one
// per A press, and some steps also change a path when they begin.
enum CutsceneStep : int32_t {
    STEP_WALK = 0,
    STEP_BETWEEN_ROOMS = 1,
    STEP_FIRST_PAGE = 2,
    STEP_HERO_TO_LEDGE = 4,     // the hero steps to the ledge's edge
    STEP_FATHER_TO_LEDGE = 5,   // and the father beside him
    STEP_LAST_PAGE = 7,
    STEP_TALK_OVER = 8,
    STEP_MUSIC_BACK = 9,
};

// Frames 0 to 6 come from npc3.bmp and frames 7 to 12 from npc4.bmp; an entry with a null picture
// cuts from the picture named before it.
constexpr FrameCut father_cuts[] = {
    {"./Npcs/npc3.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
    {nullptr, 4, 4, 0}, {nullptr, 5, 0, 1}, {nullptr, 6, 1, 1},
    {"./Npcs/npc4.bmp", 7, 0, 0}, {nullptr, 8, 1, 0}, {nullptr, 9, 2, 0},
    {nullptr, 10, 0, 1}, {nullptr, 11, 1, 1}, {nullptr, 12, 2, 1},
};
enum FatherRow : int { FATHER_DOWN = 0, FATHER_UP = 1, FATHER_LEFT = 2, FATHER_RIGHT = 3, FATHER_STANDING = 4 };
// The standing row holds frame 0 for twelve of its thirteen steps and shows frame 1 once.
constexpr AnimRow father_rows[] = {
    {FATHER_DOWN, {2, 0, 3, 4, ROW_END}},
    {FATHER_UP, {5, 6, 5, 6, ROW_END}},
    {FATHER_LEFT, {7, 8, 9, 8, ROW_END}},
    {FATHER_RIGHT, {10, 11, 12, 11, ROW_END}},
    {FATHER_STANDING, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, ROW_END}},
};

// A walker's rows by the way it goes.
struct WalkRows {
    int right, left, down, up;
};
// walk_toward takes these rows, so the hero and the father share one walking routine.
constexpr WalkRows hero_walk_rows = {HERO_ROW_WALK_RIGHT, HERO_ROW_WALK_LEFT, HERO_ROW_WALK_DOWN, HERO_ROW_WALK_UP};
constexpr WalkRows father_walk_rows = {FATHER_RIGHT, FATHER_LEFT, FATHER_DOWN, FATHER_UP};

constexpr float WALK_STEP = 2;        // pixels per frame
constexpr float WALK_REACHED = 5;     // a point this close is reached

struct Point {
    float x, y;
};

// Where the father is put, and the path he walks there.
struct FatherLeg {
    int8_t room;
    Point at;
    Point path[3];
    // How many entries of path are used. father_put copies only these.
    int count;
};

// Before the talk: into room 2 with the hero, and on to the ledge of room 11.
constexpr FatherLeg leg_up_room2 = {2, {80, 310}, {{210, 280}, {418, 280}, {418, -80}}, 3};
// Room 11 before the talk: one point, and father_caps keeps him on it until page_turn moves him to
// the ledge.
constexpr FatherLeg leg_up_room11 = {11, {410, 330}, {{390, 200}}, 1};
// After it: down through room 2 and out of room 1 to the east.
constexpr FatherLeg leg_down_room2 = {2, {420, -20}, {{420, 327}, {66, 327}, {66, 490}}, 3};
constexpr FatherLeg leg_down_room1 = {1, {287, -20}, {{287, 268}, {670, 268}}, 2};

// His start in room 1 at stage -3, east of the hero's first point at (282, 268).
constexpr Point father_start = {500, 268};
constexpr Point hero_room1_path[] = {{282, 268}, {282, -40}};
constexpr Point father_room1_path[] = {{282, 268}, {282, -70}};
constexpr Point hero_room2_path[] = {{210, 270}, {418, 280}, {418, -40}};
constexpr Point hero_room11_point = {470, 250};
constexpr Point hero_ledge_path[] = {{480, 200}, {470, 200}};
constexpr Point father_ledge_point = {430, 200};
constexpr Point father_leaving_point = {420, 500};
// Only room 1 and this x end the scene: 670, the last point of leg_down_room1, lies beyond it.
constexpr float FATHER_GONE_X = 600;   // past this in room 1 his scene is over

// The last point the father walks to in a room before or after the talk.
struct FatherCap {
    int8_t room;
    int32_t before_talk, after_talk;
};
// father_walk stops raising father_path_index at this value. A room that is not listed caps at 0.
// After the talk, the caps for rooms 11 and 2 equal their paths' counts, so the index runs one
// past the last point, and father_walk takes that as the signal to put him in the next room.
constexpr FatherCap father_caps[] = {
    {1, 1, 1},
    {2, 2, 3},    // before the talk his path here has three points: he stops on the last
    {11, 0, 1},
};

// The talk, page by page.
struct TalkPage {
    bool hero_speaks;
    const char* lines[5];
};
// Each page ends at its first null line or after five lines. page_draw reads page step - 2, so the
// six pages fill steps 2 to 7.
constexpr TalkPage talk_pages[] = {
    {false, {"Kiyoki I have something to tell you ..."}},
    {false,
     {"There are two Sacred Items that is said can save",
      "our Country from destruction. The Sacred Stone and The Talisman.",
      "Both of these items are connected to each other. The King's Father had The Talisman",
      "while The Sacred Stone is hidden somewhere."}},
    {false,
     {"Listen well son for this is of utmost importance....you will have to embark on a",
      "journey soon....a very dangerous and deadly journey from which there is",
      "no turning back. This task has fallen upon you son, not because I chose ",
      "you. But because you are the one revealed by The Talisman",
      "when our honourable King's Father was still alive."}},
    {false,
     {"I was then assigned this task of preparing you and keep you hidden here",
      "in this small village...for you will have to carry this burden of saving our",
      "beloved country. But first you will have to find The Sacred Stone.",
      "To locate The Sacred Stone you will have to collect all the scrolls, which",
      "will form a map. This map will reveal the location of The Sacred Stone."}},
    {false,
     {"When you finally found The Stone you will have to wait there until The Stone",
      "reveals to you what your next step will be. The first scroll, I believe is",
      "hidden somewehere in this mountain. Take The Talisman Kiyoki, for this ",
      "Talisman is connected with The Sacred Stone.", "Good luck my son!"}},
    {true, {"Don't worry father I will accomplish this task!"}},
};
// page_draw marks the Talisman as owned on every frame of this page, before the notice shows on
// the next one.
constexpr int32_t TALISMAN_PAGE = 6;             // the page that gives the Talisman
// talk_page counts frames up to this value and no further. The A prompt appears, and A is read,
// only when the count is exactly this.
constexpr int32_t PAGE_FRAMES = 70;              // a page takes A from this frame on
// Frames are counted from 1, so the notice shows on frames 1 to 68 of the last page. It is gone on
// frames 69 and 70, before A can turn the page.
constexpr int32_t NOTICE_LAST_FRAME = 68;        // the Talisman notice shows up to this frame
constexpr int32_t NOTICE_STAR_FRAME = 2;
// talk_page raises the music by one per frame up to this value; music_back lowers it by one per
// frame.
constexpr int32_t MUSIC_VOLUME_TOP = 76;
constexpr uint32_t PAGE_KEY_WAIT_MS = 100;

// The two cast cards of the opening road.
struct CastCard {
    Sprite* sprite;
    const char* picture;
    int8_t room;
    float x, y;
};
// Each card is drawn only while the hero is in its room, at its own fixed x and y.
constexpr CastCard cast_cards[] = {
    {&cast_card_1, "cast1.bmp", 1, -15, 40},
    {&cast_card_2, "cast2.bmp", 2, 5, 30},
};
constexpr int CAST_INT_FRAMES = 0;
// Trace: the counter starts at 0 and is raised while it is 200 or less, so the card is drawn for
// 201 frames. On the next frame it reads 201, so the card is destroyed and the counter is set to
// 205, which matches no branch.
constexpr int32_t CAST_LAST_FRAME = 200, CAST_FREED = 201, CAST_GONE = 205;

// father_clear sets this back to 0, so the next talk loads the picture again.
int32_t talisman_picture_made;   // the picture is made once per talk

int32_t& father_int(int index)
{
    return father_sprite.game_ints[index];
}

// The caller must keep count within FATHER_PATH_POINTS. Entries beyond count keep their old
// values.
void path_set(PatrolWaypoint* path, const Point* points, int count)
{
    for (int i = 0; i < count; ++i) {
        path[i].x = points[i].x;
        path[i].y = points[i].y;
    }
}

// Resets the path index, so the father starts at the leg's first point from the leg's own start.
void father_put(const FatherLeg& leg)
{
    mountain_father_room = leg.room;
    father_sprite.x = leg.at.x;
    father_sprite.y = leg.at.y;
    path_set(father_path, leg.path, leg.count);
    father_path_index = 0;
}

// One frame of a walker towards `point`: two pixels and one animation step;
// true once the point is reached.
bool walk_toward(Sprite* walker, const PatrolWaypoint& point, const WalkRows& rows)
{
    // Moves WALK_STEP pixels along the straight line to the point. Example: dx 100 and dy 10 give
    // d of about 100.5, vx of about 1.99 and vy of about 0.20, so the walker moves right.
    const float dx = point.x - walker->x;
    const float dy = point.y - walker->y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A step of 2 can overshoot the point but still lands within 5 of it, so every walk ends.
    if (d <= WALK_REACHED)
        return true;
    const float vx = WALK_STEP * dx / d;
    const float vy = WALK_STEP * dy / d;
    walker->x += vx;
    walker->y += vy;
    // A row is chosen only when the move is nearly straight along one axis. A diagonal such as dx
    // 30 and dy 40 gives vx 1.2 and vy 1.6, so no branch matches and the walker keeps its current
    // row.
    if (std::fabs(vy) < 1 && vx > 0)
        battle_sprite_row(walker, rows.right);
    else if (std::fabs(vy) < 1 && vx < 0)
        battle_sprite_row(walker, rows.left);
    else if (std::fabs(vx) < 1 && vy > 0)
        battle_sprite_row(walker, rows.down);
    else if (std::fabs(vx) < 1 && vy < 0)
        battle_sprite_row(walker, rows.up);
    sprite_animate(walker);
    return false;
}

// The hero stands facing the way he walked.
void hero_stand(Sprite* hero)
{
    switch (hero->animation) {
    case HERO_ROW_WALK_RIGHT:
        battle_sprite_row(hero, HERO_ROW_STAND_RIGHT);
        break;
    case HERO_ROW_WALK_LEFT:
        battle_sprite_row(hero, HERO_ROW_STAND_LEFT);
        break;
    case HERO_ROW_WALK_DOWN:
        battle_sprite_row(hero, HERO_ROW_STAND_DOWN);
        break;
    case HERO_ROW_WALK_UP:
        // Unlike the other three cases, walking up changes only the frame and leaves the row as it
        // is.
        hero->current_frame = HERO_FRAME_STAND_UP;
        break;
    default:
        break;
    }
}

float centre_x(const Sprite* sprite)
{
    return sprite->x + float(sprite->width / 2);
}

float centre_y(const Sprite* sprite)
{
    return sprite->y + float(sprite->height / 2);
}

bool father_here()
{
    // Room 0 means the father is in no room, so the check fails even if current_room is 0.
    return mountain_father_room != 0 && mountain_father_room == current_room;
}

// The room changes under the scripted walk: the paths of the next room.
void walk_room_change()
{
    // This runs only on the frame the room changes during STEP_BETWEEN_ROOMS. The hero's path
    // index tells which change it is.
    if (current_room == previous_room || cutscene_step != STEP_BETWEEN_ROOMS)
        return;
    // Index 1: the hero was walking off the top of room 1, so he and the father start room 2's
    // paths.
    if (cutscene_hero_path_index == 1) {
        path_set(cutscene_hero_path, hero_room2_path, int(std::size(hero_room2_path)));
        cutscene_hero_path_index = 0;
        father_put(leg_up_room2);
    } else if (cutscene_hero_path_index == 2) {
        cutscene_step = STEP_FIRST_PAGE;
        path_set(cutscene_hero_path, &hero_room11_point, 1);
        cutscene_hero_path_index = 0;
        father_put(leg_up_room11);
    }
}

void hero_walk()
{
    Sprite* hero = hero_state.field_sprite;
    // Once he is in reach of his point the hero stops, and the current step decides what comes
    // next.
    if (!walk_toward(hero, cutscene_hero_path[cutscene_hero_path_index], hero_walk_rows))
        return;
    hero_stand(hero);
    switch (cutscene_step) {
    case STEP_WALK:
        // The hero has reached (282, 268) in room 1 and now heads for (282, -40), off the top.
        cutscene_hero_path_index = 1;
        cutscene_step = STEP_BETWEEN_ROOMS;
        break;
    case STEP_BETWEEN_ROOMS:
        cutscene_hero_path_index += 1;
        // If he reaches room 2's last point without the room changing, the talk begins here
        // instead of through walk_room_change.
        if (cutscene_hero_path_index >= int32_t(std::size(hero_room2_path))) {
            cutscene_hero_path_index = 0;
            cutscene_step = STEP_FIRST_PAGE;
        }
        break;
    default:
        // On the ledge he goes from his first point to the second and stays.
        if (cutscene_step >= STEP_HERO_TO_LEDGE)
            cutscene_hero_path_index = 1;
        break;
    }
}

int32_t father_cap()
{
    // Chooses between before_talk and after_talk by father_walking.
    for (const FatherCap& cap : father_caps)
        if (cap.room == mountain_father_room)
            return father_walking ? cap.after_talk : cap.before_talk;
    return 0;
}

void father_walk()
{
    if (mountain_father_room == 0)
        return;
    // This is checked before the walk, so he moves to the next room one frame after his index has
    // run past the last point.
    if (father_walking) {
        if (mountain_father_room == 11 && father_path_index == 1)
            father_put(leg_down_room2);
        else if (mountain_father_room == 2 && father_path_index == 3)
            father_put(leg_down_room1);
    }
    // When he reaches a point below the cap he moves on to the next one. At the cap he keeps
    // aiming at the same point and stays on it.
    if (walk_toward(&father_sprite, father_path[father_path_index], father_walk_rows)) {
        if (father_path_index < father_cap())
            father_path_index += 1;
    }
    // This is reached only after the talk: he walks east to x 670 in room 1, and 600 ends the
    // scene.
    if (mountain_father_room == 1 && father_sprite.x >= FATHER_GONE_X)
        hero_state.story_stage = 1;
}

// At stage 0 the father stops for a hero in his way, and the hero is pushed
// off him; true while they meet. A hero held now, or as the pass began (his
// menu closing on it), stays where he stands, and the father waits for him.
bool father_meets_hero()
{
    Sprite* hero = hero_state.field_sprite;
    const float hx = centre_x(hero), hy = centre_y(hero);
    const float fx = centre_x(&father_sprite), fy = centre_y(&father_sprite);
    // The hero counts as in the way only while his centre is between 3.5 pixels above the father's
    // centre and a third of the father's height above the father's bottom edge.
    const float bottom = father_sprite.y + float(father_sprite.height) - float(father_sprite.height) / 3.0f;
    const bool meets = father_here() && hx >= father_sprite.x && hx <= father_sprite.x + float(father_sprite.width) &&
                       hy >= fy - 3.5f && hy <= bottom;
    // The flag is written every frame, so it is 0 again once the hero moves out of the father's
    // span.
    father_int(FATHER_INT_FACING_HERO) = meets ? 1 : 0;
    if (!meets)
        return false;
    // Returning true without a push still keeps the father from walking, because father_steps
    // calls father_walk only when this returns false.
    if (mountain_hero_held_at_read || hero_held(&hero_state))
        return true;
    const float push = hero->game_floats[HERO_FIELD_FLOAT_WALK_SPEED];
    // Puts the hero back at last frame's position, moved by one walk step away from the father's
    // centre on each axis. Example: with walk speed 3 and the hero below and to the right of the
    // father's centre, he goes to (prev_x + 3, prev_y + 3).
    hero->x = mountain_hero_prev_x + (hx > fx ? push : -push);
    hero->y = mountain_hero_prev_y + (hy > fy ? push : -push);
    battle_sprite_row(hero, hero->x >= father_sprite.x ? HERO_ROW_WALK_RIGHT : HERO_ROW_WALK_LEFT);
    return true;
}

void talisman_picture_free()
{
    sprite_destroy(&talisman_picture_sprite);
}

void face_draw(Sprite* face, float x, float y)
{
    face->x = x;
    face->y = y;
    sprite_draw(face, back_surface);
}

void page_draw(int32_t step, int32_t frames)
{
    // step must be between 2 and 7: father_talk calls this only in that range.
    const TalkPage& page = talk_pages[step - STEP_FIRST_PAGE];
    if (page.hero_speaks) {
        face_draw(&face_kiyoki_sprite, 5, 260);
        text_draw("Kiyoki:", 50, 360, TEXT_GREEN, back_surface);
    } else {
        face_draw(&face_father_sprite, 15, 260);
        text_draw("Kiyoki's Father:", 50, 360, TEXT_GREEN, back_surface);
    }
    int line_y = 375;
    for (const char* line : page.lines) {
        if (!line)
            break;
        text_draw(line, 50, line_y, TEXT_GREEN, back_surface);
        line_y += 15;
    }
    // The flag is set on every frame of the page, not only when the page is turned.
    if (step == TALISMAN_PAGE)
        hero_state.key_items[KEY_TALISMAN_OWNED] = 1;
    if (step != STEP_LAST_PAGE)
        return;
    // The star sound plays once, on frame 2 of the notice. After frame 68 the picture is destroyed
    // again on each later frame of this page.
    if (frames <= NOTICE_LAST_FRAME) {
        sprite_draw(&menu_box_sprite, back_surface);
        talisman_picture_sprite.x = -30;
        talisman_picture_sprite.y = 50;
        sprite_draw(&talisman_picture_sprite, back_surface);
        face_draw(&face_kiyoki_sprite, 5, 260);
        text_draw("Obtained The Talisman!", 50, 60, TEXT_ORANGE, back_surface);
        if (frames == NOTICE_STAR_FRAME)
            battle_sound_start(hero_state.battle_sounds[BATTLE_SOUND_STAR]);
    } else {
        talisman_picture_free();
    }
}

// A turned page; the talk's end sends the father back down.
void page_turn()
{
    // Resetting the frame count means each new page waits PAGE_FRAMES frames before A is read
    // again.
    cutscene_step += 1;
    father_int(FATHER_INT_DIALOGUE_FRAMES) = 0;
    switch (cutscene_step) {
    case STEP_HERO_TO_LEDGE:
        path_set(cutscene_hero_path, hero_ledge_path, int(std::size(hero_ledge_path)));
        cutscene_hero_path_index = 0;
        break;
    case STEP_FATHER_TO_LEDGE:
        path_set(father_path, &father_ledge_point, 1);
        father_path_index = 0;
        break;
    // Ending the talk sets story stage 0. From the next frame father_steps runs the free walk and
    // father_talk runs music_back, and the father heads for (420, 500) with the after-talk caps.
    case STEP_TALK_OVER:
        father_walking = 1;
        hero_state.story_stage = 0;
        father_path_index = 0;
        path_set(father_path, &father_leaving_point, 1);
        break;
    default:
        break;
    }
    // Holds up the frame for 100 ms after every turn.
    clock_wait(PAGE_KEY_WAIT_MS);
}

void talk_page()
{
    int32_t& frames = father_int(FATHER_INT_DIALOGUE_FRAMES);
    if (frames < PAGE_FRAMES)
        frames += 1;
    // The picture is made on the first page of the talk, well before the last page shows it.
    if (!talisman_picture_made) {
        mountain_card_remake(&talisman_picture_sprite, "talisman.bmp", 300, 200, -8, 295);
        talisman_picture_made = 1;
    }
    int32_t& volume = father_int(FATHER_INT_MUSIC_VOLUME);
    // The music fades in over the first 76 frames of the talk and then stays at 76 for the
    // remaining pages.
    if (volume < MUSIC_VOLUME_TOP)
        volume += 1;
    sound_set_volume(snd_mountain_music, volume);
    battle_sound_start(snd_mountain_music);
    bitmap_draw_to_back(&dialogue_box_image, true);
    page_draw(cutscene_step, frames);
    // The count stops at 70, so from then on every frame shows the prompt and reads A.
    if (frames == PAGE_FRAMES) {
        text_draw("a: Next Dialogue", 50, 345, TEXT_YELLOW, back_surface);
        if (key_down(DIK_A))
            page_turn();
    }
}

// After the talk the father's music fades and the mountain's comes back.
void music_back()
{
    int32_t& volume = father_int(FATHER_INT_MUSIC_VOLUME);
    // From 76 this takes 76 frames. The mountain music is reloaded only once the volume drops
    // below 1.
    volume -= 1;
    sound_set_volume(snd_mountain_music, volume);
    if (volume >= 1)
        return;
    sound_stop(snd_mountain_music);
    mountain_music_load();
    sound_play(snd_mountain_music, 0);
    // Step 9 keeps father_talk from calling this again.
    cutscene_step = STEP_MUSIC_BACK;
}

} // namespace

void father_load()
{
    // The father's Sprite is rebuilt on every load, whatever the stage. The values after the
    // tables are its animation speed and its first row.
    mountain_sprite_remake({&father_sprite, 56, 70, 13, SEQUENCE_SPRITE, BUILD_TABLE(father_cuts),
                            BUILD_TABLE(father_rows), 8, FATHER_STANDING});
    // At stage 0 or later his position, paths and step are left as they were. His room stays as
    // father_clear or the walk last set it.
    if (hero_state.story_stage != STAGE_FATHER_WALK)
        return;
    mountain_father_room = 1;
    father_sprite.x = father_start.x;
    father_sprite.y = father_start.y;
    path_set(cutscene_hero_path, hero_room1_path, int(std::size(hero_room1_path)));
    path_set(father_path, father_room1_path, int(std::size(father_room1_path)));
    father_int(FATHER_INT_DIALOGUE_FRAMES) = 0;
    cutscene_step = STEP_WALK;
    father_walking = 0;
    father_path_index = 0;
    cutscene_hero_path_index = 0;
}

void father_cast_cards_make()
{
    // The cards are made only on the opening road; father_cast_cards also checks the stage before
    // drawing them.
    if (hero_state.story_stage != STAGE_FATHER_WALK)
        return;
    for (const CastCard& card : cast_cards) {
        mountain_card_remake(card.sprite, card.picture, 298, 298);
        card.sprite->game_ints[CAST_INT_FRAMES] = 0;
    }
}

void father_draw_behind()
{
    // This draws the father before the hero. father_steps may draw him again over the hero,
    // depending on their heights.
    if (hero_state.story_stage == 0 && father_here() && room_ready == 1)
        sprite_draw(&father_sprite, back_surface);
}

void father_steps()
{
    const int32_t stage = hero_state.story_stage;
    if (stage == STAGE_FATHER_WALK) {
        Sprite* hero = hero_state.field_sprite;
        walk_room_change();
        hero_walk();
        father_walk();
        // Whoever's centre is lower is drawn last, so it appears in front. With the father
        // elsewhere the hero is simply drawn last.
        const bool hero_in_front = !father_here() || centre_y(hero) >= centre_y(&father_sprite);
        if (!hero_in_front)
            sprite_draw(hero, back_surface);
        if (father_here())
            sprite_draw(&father_sprite, back_surface);
        if (hero_in_front)
            sprite_draw(hero, back_surface);
    } else if (stage == 0) {
        // While the father and the hero meet, the father does not walk at all.
        if (!father_meets_hero())
            father_walk();
        // If the hero's centre is above the father's centre plus 5, the father is drawn over him.
        // Otherwise only father_draw_behind's drawing shows.
        if (father_here() && centre_y(hero_state.field_sprite) < centre_y(&father_sprite) + 5)
            sprite_draw(&father_sprite, back_surface);
    }
}

void father_talk()
{
    // At stage -3 steps 0 and 1 show no page. At stage 0 only step 8 fades the music; step 9 does
    // nothing.
    if (hero_state.story_stage == STAGE_FATHER_WALK && cutscene_step >= STEP_FIRST_PAGE &&
        cutscene_step <= STEP_LAST_PAGE)
        talk_page();
    else if (hero_state.story_stage == 0 && cutscene_step == STEP_TALK_OVER)
        music_back();
}

void father_cast_cards()
{
    if (hero_state.story_stage != STAGE_FATHER_WALK)
        return;
    for (const CastCard& card : cast_cards) {
        // A card's counter advances only on frames spent in its own room.
        if (card.room != current_room)
            continue;
        int32_t& frames = card.sprite->game_ints[CAST_INT_FRAMES];
        if (frames <= CAST_LAST_FRAME) {
            frames += 1;
            card.sprite->x = card.x;
            card.sprite->y = card.y;
            sprite_draw(card.sprite, back_surface);
        } else if (frames == CAST_FREED) {
            sprite_destroy(card.sprite);
            frames = CAST_GONE;
        }
    }
}

void father_clear()
{
    father_walking = 0;
    father_path_index = 0;
    cutscene_hero_path_index = 0;
    mountain_father_room = 0;
    cutscene_step = 0;
    // Clears all FATHER_PATH_POINTS entries of both paths, not only the used ones.
    for (int i = 0; i < FATHER_PATH_POINTS; ++i) {
        father_path[i].x = father_path[i].y = 0;
        cutscene_hero_path[i].x = cutscene_hero_path[i].y = 0;
    }
    // Also resets the picture flag, so the next talk builds the Talisman picture again.
    sprite_destroy(&father_sprite);
    talisman_picture_free();
    talisman_picture_made = 0;
    for (const CastCard& card : cast_cards)
        sprite_destroy(card.sprite);
}
