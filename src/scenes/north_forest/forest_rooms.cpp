/*
 * Builds and runs one visit to an ordinary forest room from its catalogue row. forest_room_setup
 * places the hero, makes the room's pictures and fills draw_list cells in a fixed order: trees and
 * props, then the hero, decor, monsters and rocks. It copies the row's walls, then sets room_ready
 * and previous_room and sorts the list. Each frame forest_room_background draws the river or the
 * picture, and forest_room_update runs the row's step string, stopping as soon as an exit is
 * taken. Leaving always calls forest_room_free before current_room changes. During a battle,
 * forest_battle_view decides which scenery north_forest_room_draw hides and
 * forest_room_battle_scenery draws again.
 */
#include "scenes/north_forest/forest_rooms.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "scenes/north_forest/forest_monsters.h"
#include "scenes/north_forest/forest_river.h"
#include "scenes/north_forest/forest_scene.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/north_forest/forest_story.h"
#include "scenes/north_forest/talisman.h"
#include "scenes/story/story_common.h"

namespace {

constexpr float tree_key_offset = 175.0f;      // half the tree height (125) plus 50
constexpr float tree_key_spacing = 0.001f;     // keeps the keys of one row apart
constexpr float decor_key_offset = -25.0f;
constexpr float rock_key_offset = -30.0f;
constexpr float decor_step_x = 20.0f;
constexpr int common_decor_slots = 40;         // the common entry's copies
constexpr int battle_decor_items = 21;         // template and slots 0 to 19
// Only the first low_tree_slots tree slots are checked against this; those with y at or above it
// count as low trees in a battle view.
constexpr float low_tree_y = 60.0f;
constexpr int low_tree_slots = 8;
// The chest is drawn here both by the room's 'C' step and by the battle scenery.
constexpr float chest_x = 480.0f, chest_y = 360.0f;
// The 'B' step keeps the hero off room 2's bank: an x of 175 or less becomes 176.5.
constexpr float bank_x = 175.0f, bank_stand_x = 176.5f;
// Room 4's decor test runs while the hero's x is at most 210, or while the first monster's centre
// x is at most 310.
constexpr float chest_gate_hero_x = 210.0f, chest_gate_feet_x = 310.0f;

// How an entry_table row's value is applied to the hero.
enum EntryPlacement : uint8_t {
    ENTRY_X,            // x := value
    ENTRY_Y,            // y := value
    ENTRY_X_WALLS_W1,   // x := value and walls W1
    ENTRY_ROOM4_FROM_5, // room 4 from room 5: by y (below)
    ENTRY_ROOM5_FROM_4, // x := value, and not onto the rock between room 5's openings
};

// The rock between room 5's two openings to the west, which a hero walking in
// from room 4 at its height would arrive inside: he comes in beside it.
constexpr float room5_rock_top = 292.5f, room5_rock_bottom = 340.0f;

// A row applies when previous is the room just left and room is the current room; only the first
// matching row is used.
struct EntryRow {
    int8_t previous, room;
    EntryPlacement placement;
    float value;
};

// Rooms 1 to 5: where the hero stands when he comes from the room named.
constexpr EntryRow entry_table[] = {
    {7, 5, ENTRY_Y, -22},
    {2, 1, ENTRY_Y, -22},
    {3, 2, ENTRY_X, 607},
    {2, 3, ENTRY_X, -20},
    {4, 5, ENTRY_ROOM5_FROM_4, -20},
    {3, 4, ENTRY_X_WALLS_W1, -20},
    {5, 4, ENTRY_ROOM4_FROM_5, 607},
    {4, 3, ENTRY_X, 607},
};

// Indexes room4_walls; each set supplies collision rects 0 to 3.
enum Room4Walls { WALLS_W1, WALLS_W2, WALLS_W3 };

// Overwrites only the first four collision rects and leaves the rest as they are.
void room4_walls_write(Room4Walls set)
{
    for (int i = 0; i < 4; ++i)
        collision_rects[i] = room4_walls[set][i];
}

} // namespace

// Runs during set-up while previous_room still names the room just left, because set-up only
// changes it at its end. If no row matches, the hero keeps his position.
void forest_entry_place()
{
    Sprite* hero = hero_state.field_sprite;
    for (const EntryRow& row : entry_table) {
        if (row.previous != previous_room || row.room != current_room)
            continue;
        switch (row.placement) {
        case ENTRY_X:
            hero->x = row.value;
            break;
        case ENTRY_Y:
            hero->y = row.value;
            break;
        case ENTRY_X_WALLS_W1:
            hero->x = row.value;
            room4_walls_write(WALLS_W1);
            break;
        // A y between 280 and 298 snaps to 280, a y of 340 or more becomes 350, and a y strictly
        // between 298 and 340 is kept.
        case ENTRY_ROOM4_FROM_5:
            // The upper opening leads onto the upper path, the lower one into the chest corner.
            if (hero->y >= 280.0f && hero->y <= 298.0f)
                hero->y = 280.0f;
            else if (hero->y >= 340.0f)
                hero->y = 350.0f;
            // This test uses the adjusted y. For example, y 290 becomes 280 and gets W3; y 345
            // becomes 350 and gets W2; y 320 is kept and gets W2.
            room4_walls_write(hero->y > 298.0f ? WALLS_W2 : WALLS_W3);
            hero->x = row.value;
            break;
        // A y inside the rock moves to the nearer edge, just outside it. For example, y 300 is 7.5
        // from the top and 40 from the bottom, so it becomes 292. A y of 330 becomes 340.5. On a
        // tie it goes below the rock.
        case ENTRY_ROOM5_FROM_4:
            hero->x = row.value;
            if (hero->y >= room5_rock_top && hero->y <= room5_rock_bottom)
                hero->y = hero->y - room5_rock_top < room5_rock_bottom - hero->y ? room5_rock_top - 0.5f
                                                                                  : room5_rock_bottom + 0.5f;
            break;
        }
        return;
    }
}

namespace {

// current_room must be an ordinary room, because the row is dereferenced as it is found.
const ForestRoom& room_row()
{
    return *forest_room_row(current_room);
}

// Sums the counts of every decor row, so the template is included when the layout has one; set-up
// subtracts it to get the number of slots.
int decor_item_count(const DecorLayout& decor)
{
    int count = 0;
    for (int i = 0; i < decor.row_count; ++i)
        count += decor.rows[i].count;
    return count;
}

// Replaces the slot with a copy of the small or large template. The depth key is y + 175 +
// 0.001·slot, so slot 3 at y 100 gets 275.003, and trees on one row sort in slot order.
void tree_slot_place(int slot, const TreePlace& place)
{
    Sprite* tree = &tree_slots[slot];
    *tree = tree_templates[place.picture == PLACE_SMALL ? TREE_SMALL : TREE_LARGE];
    tree->x = place.x;
    tree->y = place.y;
    tree->depth_key = place.y + tree_key_offset + tree_key_spacing * float(slot);
}

// Trees and props into their slots and cells; answers the next free cell.
int trees_place(const ForestRoom& row, int cell)
{
    // slot advances even past PLACE_NONE entries, so a slot always matches its position across
    // trees then extra_trees; only placed trees take a draw cell.
    int slot = 0;
    for (const TreeList& list : {row.trees, row.extra_trees})
        for (int i = 0; i < list.count; ++i, ++slot) {
            if (list.places[i].picture == PLACE_NONE)
                continue;
            tree_slot_place(slot, list.places[i]);
            draw_list_put(&draw_list, cell++, &tree_slots[slot]);
        }
    // The prop picture is made before prop_template is copied into any slot.
    if (row.prop_count > 0)
        forest_prop_make();
    for (int i = 0; i < row.prop_count; ++i) {
        const PropPlace& prop = row.props[i];
        // A prop writes over whatever tree_slots held at its given slot, since props are placed
        // after the trees.
        Sprite* sprite = &tree_slots[prop.slot];
        *sprite = prop_template;
        sprite->x = prop.x;
        sprite->y = prop.y;
        sprite->depth_key = prop.depth_key;
        draw_list_put(&draw_list, cell++, sprite);
    }
    return cell;
}

// With no rocks, nothing is made and the cell is returned as given. Otherwise rock 0 is made from
// the row's column of the picture, each other rock copies it, and each rock's depth key is its y -
// 30.
int rocks_place(const RockSet* rocks, int cell)
{
    if (!rocks)
        return cell;
    forest_make_still(&rock_sprites[0], "./Particles/rocksgreen.bmp", 61, 63, rocks->column, 0);
    for (int i = 0; i < ROCK_COUNT; ++i) {
        if (i > 0)
            rock_sprites[i] = rock_sprites[0];
        rock_sprites[i].x = rocks->x[i];
        rock_sprites[i].y = rocks->y[i];
        rock_sprites[i].depth_key = rocks->y[i] + rock_key_offset;
        draw_list_put(&draw_list, cell++, &rock_sprites[i]);
    }
    return cell;
}

// A two-frame still chest. Frame 1 is shown once the hero owns at least one of the key item.
void chest_make()
{
    static constexpr FrameCut cuts[] = {{"./Particles/chestandstuff.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}};
    static constexpr SpriteRecipe recipe = {&dark_wood_chest, 42, 42, 2, STATIC_SPRITE, BUILD_TABLE(cuts),
                                            nullptr, 0, 0, 0};
    forest_make(recipe);
    dark_wood_chest.current_frame = hero_state.key_items[KEY_DARK_WOOD_OWNED] >= 1 ? 1 : 0;
}

Sprite* hero()
{
    return hero_state.field_sprite;
}

// Frees the room before the scene switch, then puts the hero at his village position in room 6
// with previous_room 0, and leaves the forest scene.
void leave_to_village()
{
    forest_room_free();
    Sprite* h = hero();
    h->x = 411.5f;
    h->y = -3.5f;
    current_scene = SCENE_VILLAGE;
    current_room = 6;
    previous_room = 0;
    forest_leave_scene();
}

// The exit found by the bounds steps takes the hero out.
void exit_take(const ExitRow& exit)
{
    // The village exit leaves the scene entirely; any other exit moves the hero between forest
    // rooms.
    if (exit.rule == EXIT_TO_VILLAGE) {
        leave_to_village();
        return;
    }
    // The arrival coordinate is already set here, so forest_room_leave is told ARRIVE_NONE.
    forest_exit_place(exit, hero());
    forest_room_leave(exit.target, ARRIVE_NONE, 0.0f);
}

void props_step(const ForestRoom& row)
{
    for (int i = 0; i < row.prop_count; ++i)
        sprite_animate(&tree_slots[row.props[i].slot]);
}

// Tests every item of the layout, 0 to count - 1, including the template when there is one.
void decor_all(const ForestRoom& row, int monster_count)
{
    decor_underfoot_test(0, decor_item_count(row.decor) - 1, row.decor.with_template, monster_count);
}

// Room 4's items all lie left of x 230: the test runs only while someone stands near them.
void decor_gated(const ForestRoom& row, int monster_count)
{
    // first is only read when monster_count > 0.
    const Sprite* first = &room_monster_sprites[0];
    const bool monster_near = monster_count > 0 && first->x + float(first->width / 2) <= chest_gate_feet_x;
    if (hero()->x <= chest_gate_hero_x || monster_near)
        decor_all(row, monster_count);
}

// The template and decor slots 0 to 19 are shown again, after north_forest_room_draw hid them.
void battle_decor_show_draw()
{
    for (int i = 0; i < battle_decor_items; ++i) {
        Sprite* item = forest_decor_item(i, true);
        sprite_show(item);
        sprite_draw_checked(item, back_surface);
    }
}

// Shows a slot that the battle draw hid, and draws it straight onto the back surface.
void tree_show_draw(int slot)
{
    sprite_show(&tree_slots[slot]);
    sprite_draw_checked(&tree_slots[slot], back_surface);
}

} // namespace

// Whether the hero stands beyond an exit's threshold, with its own condition.
static bool exit_holds(const ExitRow& exit, float x, float y)
{
    // The coordinate compared depends on the edge: x for west and east, y for north and south.
    // West and north fire at or below the threshold, east and south at or above it.
    bool beyond = false;
    switch (exit.side) {
    case EDGE_WEST: beyond = x <= exit.threshold; break;
    case EDGE_EAST: beyond = x >= exit.threshold; break;
    case EDGE_NORTH: beyond = y <= exit.threshold; break;
    case EDGE_SOUTH: beyond = y >= exit.threshold; break;
    }
    // Room 5's openings rule: past the threshold, only y ≤ 298 or y ≥ 335 counts, so a hero at y
    // 310 stays in the room.
    if (beyond && exit.rule == EXIT_ROOM5_OPENINGS)
        beyond = y <= 298.0f || y >= 335.0f;
    return beyond;
}

// Scans forest_exits in table order and answers the first exit of the room that holds.
const ExitRow* forest_exit_find(int room, float x, float y)
{
    for (int i = 0; i < forest_exit_count; ++i) {
        const ExitRow& exit = forest_exits[i];
        if (exit.room == room && exit_holds(exit, x, y))
            return &exit;
    }
    return nullptr;
}

void forest_exit_place(const ExitRow& exit, Sprite* hero)
{
    // The kept coordinate is the one along the edge: y for west or east exits, x for north or
    // south. For example, with keep_min 100 and keep_max 300, a y of 350 becomes 300.
    const bool across_x = exit.side == EDGE_WEST || exit.side == EDGE_EAST;
    float& kept = across_x ? hero->y : hero->x;
    if (kept < exit.keep_min)
        kept = exit.keep_min;
    if (kept > exit.keep_max)
        kept = exit.keep_max;
    // With any other axis only the clamp applies.
    if (exit.axis == ARRIVE_X)
        hero->x = exit.arrival;
    else if (exit.axis == ARRIVE_Y)
        hero->y = exit.arrival;
}

const ExitRow* forest_room_bounds_step(const ForestRoom& row, char step)
{
    Sprite* h = hero_state.field_sprite;
    switch (step) {
    case 'W':
        collision_rects_apply(&hero_state, collision_rects, row.wall_count);
        break;
    case 'B':
        if (h->x <= bank_x)
            h->x = bank_stand_x;
        break;
    case 'X':
        // A held hero stays in the room he stands in.
        if (hero_held(&hero_state))
            return nullptr;
        // The exit is only found here; exit_take leaves through it.
        return forest_exit_find(row.room, h->x, h->y);
    default:
        break;
    }
    return nullptr;
}

bool forest_room_is_ordinary(int room)
{
    // A room is ordinary when the catalogue has a row for it.
    return forest_room_row(room) != nullptr;
}

int forest_decor_layout(const DecorRow* rows, int row_count, bool with_template)
{
    // item runs on across all rows. The k-th item of a row sits at x + 20k and y - rise·k, so with
    // x 100, y 200, rise 5 and k 2 it lands at (140, 190) with depth key 165.
    int item = 0;
    for (int r = 0; r < row_count; ++r) {
        const DecorRow& row = rows[r];
        for (int k = 0; k < row.count; ++k, ++item) {
            Sprite* sprite = forest_decor_item(item, with_template);
            sprite->x = row.x + decor_step_x * float(k);
            sprite->y = row.y - row.rise * float(k);
            sprite->depth_key = sprite->y + decor_key_offset;
        }
    }
    return item;
}

void forest_room_setup()
{
    const ForestRoom& row = room_row();
    // Only rooms 1 to 5 are covered by entry_table.
    if (current_room <= 5)
        forest_entry_place();
    forest_tree_templates_make();
    const int items = decor_item_count(row.decor);
    // The template is not a slot; at least common_decor_slots are always made.
    const int slots = items - (row.decor.with_template ? 1 : 0);
    forest_decor_make(slots > common_decor_slots ? slots : common_decor_slots);

    forest_monsters_build();
    if (row.background == BACKGROUND_FOREST)
        forest_make_image(&room_background, "./Maps/NorthGreenForest/forest1.bmp", 640, 480);
    else if (row.background == BACKGROUND_RIVER)
        river_make(row.river, current_room == 13 ? RIVER_CROSSING_FRAMES : RIVER_FRAMES);
    if (current_room == 4)
        chest_make();
    talisman_symbol_make(current_room);

    // Cells are filled in order, and draw_list.count is set to the number used before the sort.
    int cell = trees_place(row, 0);
    Sprite* h = hero();
    draw_list_put(&draw_list, cell++, h);
    forest_decor_layout(row.decor.rows, row.decor.row_count, row.decor.with_template);
    for (int i = 0; i < items; ++i)
        draw_list_put(&draw_list, cell++, forest_decor_item(i, row.decor.with_template));
    const int monsters = forest_monsters_listed();
    for (int k = 0; k < monsters; ++k)
        draw_list_put(&draw_list, cell++, &room_monster_sprites[k]);
    cell = rocks_place(row.rocks, cell);
    draw_list.count = cell;

    // With no walls, nothing is copied, and any walls forest_entry_place wrote for room 4 stay.
    for (int i = 0; i < row.wall_count && row.walls; ++i)
        collision_rects[i] = row.walls[i];
    // Runs after the walls are copied, because it writes room 13's top edge into collision_rects.
    if (current_room == 13)
        river_crossing_setup();

    // room_ready 1 keeps room_dispatch from running set-up again until the room is left.
    room_ready = 1;
    previous_room = current_room;
    draw_list_sort(&draw_list);
}

void forest_room_background()
{
    if (forest_is_river_room(current_room)) {
        // The crossing step chooses the river's row and frame before it is animated.
        if (current_room == 13)
            river_crossing_step();
        sprite_animate(&river_sprite);
        sprite_draw(&river_sprite, back_surface);
    } else {
        bitmap_draw_to_back(&room_background, 0);
    }
}

bool forest_room_update()
{
    const ForestRoom& row = room_row();
    Sprite* h = hero();
    const int monsters = forest_monsters_listed();
    // Depth keys follow each sprite's y every frame, before any 'S' step sorts on them.
    h->depth_key = h->y;
    for (int k = 0; k < monsters; ++k)
        room_monster_sprites[k].depth_key = room_monster_sprites[k].y;

    // row.steps is a null-terminated string of step letters, run in order; unknown letters do
    // nothing.
    for (const char* step = row.steps; *step; ++step) {
        switch (*step) {
        case 'U': decor_all(row, monsters); break;
        case 'u': decor_gated(row, monsters); break;
        case 'S': draw_list_sort(&draw_list); break;
        case 'W':
        case 'B':
        case 'X':
            if (const ExitRow* exit = forest_room_bounds_step(row, *step)) {
                // The room is freed by the time this returns, so the remaining steps are skipped.
                exit_take(*exit);
                return true;
            }
            break;
        case 'P': props_step(row); break;
        case 'Y': talisman_symbol_draw(); break;
        case 'C': sprite_draw_at(&dark_wood_chest, chest_x, chest_y); break;
        case 'F': forest_spring_icon(FOREST_SPRING_14_X, FOREST_SPRING_14_Y); break;
        default: break;
        }
    }
    return false;
}

void forest_room_free()
{
    const ForestRoom* row = forest_room_row(current_room);
    forest_room_pictures_free();
    draw_list_free(&draw_list);
    // A room without a catalogue row has no walls to reset.
    if (row)
        collision_rects_reset(collision_rects, row->wall_count);
    forest_monsters_leave();
}

void forest_room_leave(int target, ArrivalAxis axis, float arrival)
{
    // What the room made goes before current_room names the next one.
    forest_room_free();
    // Freeing comes first, since forest_room_free looks up the row through current_room.
    const int left = current_room;
    room_ready = 0;
    current_room = target;
    previous_room = left;
    if (axis == ARRIVE_X)
        hero()->x = arrival;
    else if (axis == ARRIVE_Y)
        hero()->y = arrival;
}

void decor_underfoot_test(int first, int last, bool with_template, int monster_count)
{
    struct Feet {
        float x, y;
    } feet[1 + BATTLE_SLOT_COUNT];
    const Sprite* h = hero();
    int points = 0;
    // The hero's feet are his bottom centre. A monster's point is its centre x, at half its height
    // plus 30, and at most BATTLE_SLOT_COUNT monsters are used.
    feet[points++] = {h->x + float(h->width / 2), h->y + float(h->height)};
    for (int k = 0; k < monster_count && k < BATTLE_SLOT_COUNT; ++k) {
        const Sprite* m = &room_monster_sprites[k];
        feet[points++] = {m->x + float(m->width / 2), m->y + float(m->height / 2) + 30.0f};
    }
    // An item is animated when a feet point lies within 10 of its bottom and inside its x span.
    // For an item at y 200 with height 20, feet y from 210 to 230 count. Each item animates at
    // most once a frame.
    for (int i = first; i <= last; ++i) {
        Sprite* item = forest_decor_item(i, with_template);
        const float bottom = item->y + float(item->height);
        for (int p = 0; p < points; ++p) {
            if (feet[p].y >= bottom - 10.0f && feet[p].y <= bottom + 10.0f && feet[p].x >= item->x &&
                feet[p].x <= item->x + float(item->width)) {
                sprite_animate(item);
                break;
            }
        }
    }
}

void north_forest_room_draw()
{
    Sprite* h = hero();
    const BattleView* view = forest_battle_view(current_room);
    // Outside a battle, or in a room without a battle view, the hero is shown and the whole list
    // is drawn.
    if (!battle_record.battle_active || !view) {
        sprite_show(h);
        draw_list_draw(&draw_list, draw_list.count);
        return;
    }
    // The trees and decor hidden here stay hidden; forest_room_battle_scenery draws them again.
    for (int i = 0; i < view->hidden_count; ++i)
        sprite_hide(&tree_slots[view->hidden[i]]);
    if (view->low_trees)
        for (int slot = 0; slot < low_tree_slots; ++slot)
            if (tree_slots[slot].y <= low_tree_y)
                sprite_hide(&tree_slots[slot]);
    if (view->hide_decor)
        for (int i = 0; i < battle_decor_items; ++i)
            sprite_hide(forest_decor_item(i, true));
    const int monsters = forest_monsters_listed();
    for (int k = 0; k < monsters; ++k)
        sprite_hide(&room_monster_sprites[k]);
    draw_list_draw(&draw_list, draw_list.count);
    // Only the monsters are shown again after the list is drawn.
    for (int k = 0; k < monsters; ++k)
        sprite_show(&room_monster_sprites[k]);
}

void forest_room_battle_scenery()
{
    const BattleView* view = forest_battle_view(current_room);
    if (!view)
        return;
    if (view->chest)
        sprite_draw_at(&dark_wood_chest, chest_x, chest_y);
    // The view's decor setting puts the decor either beneath the trees or above them.
    if (view->decor == DECOR_FIRST)
        battle_decor_show_draw();
    if (view->low_trees)
        for (int slot = 0; slot < low_tree_slots; ++slot)
            if (tree_slots[slot].y <= low_tree_y)
                tree_show_draw(slot);
    for (int i = 0; i < view->tree_count; ++i)
        tree_show_draw(view->trees[i]);
    if (view->decor == DECOR_LAST)
        battle_decor_show_draw();
}
