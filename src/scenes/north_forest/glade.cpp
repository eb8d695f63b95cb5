/*
 * Runs room 6, a glade whose 1024 by 1024 map is larger than the screen and scrolls under the
 * hero. Every object is kept in screen coordinates. scroll_step moves the map offset, and
 * objects_move shifts monsters, trees, rocks, front trees, walls, chase zones and patrol waypoints
 * by the same amount. fixed_objects_place sets the fixed objects fresh from map positions at entry
 * and when a battle starts. glade_frame builds the room when room_ready is 0 and runs either the
 * battle or the roaming ogres. Outside battle it also scrolls, sorts the draw list, rebuilds and
 * applies the walls, and tests the exits.
 */
#include "scenes/north_forest/glade.h"

#include <iterator>

#include "battle/battle_records.h"
#include "battle/encounters.h"
#include "frame/main_loop.h"
#include "hero/collision.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "scenes/north_forest/forest_monsters.h"
#include "scenes/north_forest/forest_shared.h"
#include "scenes/north_forest/talisman.h"
#include "scenes/story/story_common.h"

// Its x and y are the map's offset on the screen, kept between 0 and (-350, -537).
Sprite scroll_map_sprite;

namespace {

struct Place {
    float x, y;
};

// Map positions: where each object stands on the screen while the map's
// top-left corner is at (0, 0).
constexpr Place tree_map[3] = {{400, 200}, {80, 650}, {650, 650}};
constexpr Place rock_map[ROCK_COUNT] = {{480, 940}, {300, 850}, {660, 850}};
constexpr Place symbol_map = {445, 830};
constexpr Place prop_map = {5, 80};
constexpr float west_bound_map = 190;

constexpr int front_count = 25;
constexpr int west_column = 8;    // places 0 to 7; then the east column, 9 places; then the south row
constexpr int east_column = 9;
constexpr Place front_map[front_count] = {
    {-120, 100}, {-120, 220}, {-120, 320}, {-120, 420}, {-120, 520}, {-120, 620}, {-120, 720}, {-120, 820},
    {820, 100},  {820, 220},  {820, 320},  {820, 420},  {820, 520},  {820, 620},  {820, 720},  {820, 820},
    {820, 920},  {0, 920},    {100, 920},  {200, 920},  {300, 920},  {400, 920},  {500, 920},  {600, 920},
    {700, 920},
};

// The walls that move with the map: the top edge, the bottom edge, the west
// and east blocks, and the blue symbol's prompt zone (never applied).
struct MapWall {
    int record;
    CollisionRect rect;
};
constexpr MapWall map_walls[] = {
    {6, {-50, 1300, 0, 25, 5}},
    {8, {-50, 1300, 950, 1200, 3}},
    {9, {-100, 50, 182, 1200, 1}},
    {10, {900, 1300, 182, 1200, 1}},
    {11, {400, 500, 800, 900, 0}},
};
// Records 0 to 10 are applied: trees 0 to 2, rocks 3 to 5, the top edge 6, the prop 7, the bottom
// edge 8, and the west and east blocks 9 and 10. Record 11, the symbol's zone, lies past the
// count.
constexpr int applied_walls = 11;
constexpr int prop_wall = 7;

struct RoutePlace {
    Place point;
    float pause_ms;   // written only when the hero comes from room 7; 0: none
};
constexpr int route_counts[BATTLE_SLOT_COUNT] = {4, 2, 2};
constexpr RoutePlace routes[BATTLE_SLOT_COUNT][4] = {
    {{{420, 120}, 6000}, {{120, 250}, 0}, {{420, 480}, 0}, {{800, 250}, 0}},
    {{{200, 580}, 0}, {{600, 580}, 5000}},
    {{{650, 620}, 0}, {{100, 620}, 5000}},
};
constexpr CollisionRect zones[BATTLE_SLOT_COUNT] = {
    {80, 750, 50, 250, 0}, {30, 880, 450, 600, 0}, {30, 880, 610, 820, 0}};
constexpr int32_t ogre_hp[BATTLE_SLOT_COUNT] = {40, 35, 32};
constexpr float chase_speed = 4.0f;

constexpr float map_x_min = -350, map_y_min = -537;
// At the bottom limit the front layer stands 2 px higher than the map.
constexpr float front_bottom_offset = -539;
// While the map can still scroll, the hero is kept within x 221 to 350 and y 124 to 260; at a
// limit he walks past the box freely.
constexpr float hold_left = 221, hold_right = 350, hold_top = 124, hold_bottom = 260;
constexpr float walk_step = 5.5f, run_step = 7.5f;
// placement_step pushes the hero 7.5 back from the top and bottom walls when, after the walls are
// applied, he still reaches them.
constexpr float edge_push = 7.5f;

// A tree's depth key is its y plus 175, and a rock's is its y less 30; the hero's key is his plain
// y.
constexpr float tree_key_offset = 175;
constexpr float rock_key_offset = -30;

// What the room keeps between frames: the positions of the trees and rocks
// (copied into their Sprites each frame), the front layer's places and the
// west opening's lower bound, all on the screen.
Place kept_trees[3];
Place kept_rocks[ROCK_COUNT];
Place front[front_count];
float west_bound;

Sprite* hero()
{
    return hero_state.field_sprite;
}

Sprite& map()
{
    return scroll_map_sprite;
}

// Every object that moves with the map, moved by (dx, dy).
void objects_move(float dx, float dy)
{
    for (Sprite& monster : room_monster_sprites) {
        monster.x += dx;
        monster.y += dy;
    }
    for (Sprite* sprite : {&symbol_sprite, &prop_template}) {
        sprite->x += dx;
        sprite->y += dy;
    }
    for (Place& place : kept_trees)
        place = Place{place.x + dx, place.y + dy};
    for (Place& place : kept_rocks)
        place = Place{place.x + dx, place.y + dy};
    for (Place& place : front)
        place = Place{place.x + dx, place.y + dy};
    west_bound += dy;
    for (const MapWall& wall : map_walls) {
        CollisionRect& rect = collision_rects[wall.record];
        rect.x_min += dx;
        rect.x_max += dx;
        rect.y_min += dy;
        rect.y_max += dy;
    }
    for (int slot = 1; slot <= BATTLE_SLOT_COUNT; ++slot) {
        CollisionRect& zone = collision_rects[chase_zone_index(slot)];
        zone.x_min += dx;
        zone.x_max += dx;
        zone.y_min += dy;
        zone.y_max += dy;
    }
    for (auto& route : north_forest_waypoints)
        for (PatrolWaypoint& point : route) {
            point.x += dx;
            point.y += dy;
        }
}

// The fixed objects at their map positions for the map's offset now.
void fixed_objects_place(float dx, float dy)
{
    prop_template.x = prop_map.x + dx;
    prop_template.y = prop_map.y + dy;
    symbol_sprite.x = symbol_map.x + dx;
    symbol_sprite.y = symbol_map.y + dy;
    for (int i = 0; i < 3; ++i)
        kept_trees[i] = Place{tree_map[i].x + dx, tree_map[i].y + dy};
    for (int i = 0; i < ROCK_COUNT; ++i)
        kept_rocks[i] = Place{rock_map[i].x + dx, rock_map[i].y + dy};
    for (int i = 0; i < front_count; ++i)
        front[i] = Place{front_map[i].x + dx, front_map[i].y + dy};
    west_bound = west_bound_map + dy;
    for (const MapWall& wall : map_walls) {
        CollisionRect rect = wall.rect;
        rect.x_min += dx;
        rect.x_max += dx;
        rect.y_min += dy;
        rect.y_max += dy;
        collision_rects[wall.record] = rect;
    }
}

void kept_to_sprites()
{
    for (int i = 0; i < 3; ++i) {
        tree_slots[i].x = kept_trees[i].x;
        tree_slots[i].y = kept_trees[i].y;
    }
    for (int i = 0; i < ROCK_COUNT; ++i) {
        rock_sprites[i].x = kept_rocks[i].x;
        rock_sprites[i].y = kept_rocks[i].y;
    }
}

// With west_too false the west column, places 0 to 7, keeps its moved x; only the east column and
// the south row are reset.
void front_x_set(float dx, bool west_too)
{
    for (int i = 0; i < front_count; ++i)
        if (west_too || i >= west_column)
            front[i].x = front_map[i].x + dx;
}

void front_y_set(float dy)
{
    for (int i = 0; i < front_count; ++i)
        front[i].y = front_map[i].y + dy;
}

// The four pushes against the hold box; a step is never shortened, but at a
// limit the map, the front layer and the prop are set to fixed places. While
// he is held the map keeps still with him: the walls, tested after it, may
// have turned him back past the box on the pass before.
void scroll_step()
{
    if (hero_held(&hero_state))
        return;
    Sprite* h = hero();
    const float step = hero_run_anim ? run_step : walk_step;
    // A step is added in full and clamped after: with the map at x -3 and a walking step of 5.5,
    // it reaches 2.5 and is set to 0, while the objects have moved 5.5. The horizontal and
    // vertical pushes are independent, so both can run in one pass.
    if (h->x < hold_left && map().x < 0) {
        h->x = hold_left;
        map().x += step;
        objects_move(step, 0);
        if (map().x >= 0) {
            map().x = 0;
            front_x_set(0, true);
            prop_template.x = prop_map.x;
        }
    }
    if (h->x > hold_right && map().x > map_x_min) {
        h->x = hold_right;
        map().x -= step;
        objects_move(-step, 0);
        if (map().x <= map_x_min) {
            map().x = map_x_min;
            front_x_set(map_x_min, false);
            prop_template.x = prop_map.x + map_x_min;
        }
    }
    if (h->y < hold_top && map().y < 0) {
        h->y = hold_top;
        map().y += step;
        objects_move(0, step);
        if (map().y >= 0) {
            map().y = 0;
            front_y_set(0);
            prop_template.y = prop_map.y;
        }
    }
    if (h->y > hold_bottom && map().y > map_y_min) {
        h->y = hold_bottom;
        map().y -= step;
        objects_move(0, -step);
        if (map().y <= map_y_min) {
            map().y = map_y_min;
            front_y_set(front_bottom_offset);
            prop_template.y = prop_map.y + map_y_min;
        }
    }
}

CollisionRect box(float x_min, float x_max, float y_min, float y_max)
{
    return CollisionRect{x_min, x_max, y_min, y_max, 1};
}

void placement_step()
{
    kept_to_sprites();
    Sprite* h = hero();
    h->depth_key = h->y;
    for (Sprite& monster : room_monster_sprites)
        monster.depth_key = monster.y;
    for (int i = 0; i < 3; ++i)
        tree_slots[i].depth_key = tree_slots[i].y + tree_key_offset;
    for (Sprite& rock : rock_sprites)
        rock.depth_key = rock.y + rock_key_offset;
    draw_list_sort(&draw_list);

    for (int i = 0; i < 3; ++i) {
        const Sprite& tree = tree_slots[i];
        // A tree's wall covers x + 81 to x + 161 and y + 142.5 to y + 190: a tree at (400, 200)
        // with the map at (0, 0) blocks x 481 to 561 and y 342.5 to 390.
        collision_rects[i] = box(tree.x + 81, tree.x + 161, tree.y + 142.5f, tree.y + 190);
    }
    constexpr int rock_records[ROCK_COUNT] = {4, 3, 5};   // records 3, 4, 5 hold rocks 2, 1, 3
    for (int i = 0; i < ROCK_COUNT; ++i) {
        const Sprite& rock = rock_sprites[i];
        const float x = rock.x - 25, y = rock.y - 40;
        // A rock 61 by 63 at (480, 940) blocks x 455 to 511 and y 900 to 931; height / 2 is
        // integer division, so 63 gives 31.
        collision_rects[rock_records[i]] = box(x, x + float(rock.width) - 5, y, y + float(rock.height / 2));
    }
    const Sprite& prop = prop_template;
    const float px = prop.x - 30, py = prop.y - 80;
    collision_rects[prop_wall] = box(px, px + float(prop.width) + 10, py, py + float(prop.height) + 20);

    collision_rects_apply(&hero_state, collision_rects, applied_walls);
    if (h->y <= collision_rects[6].y_max)
        h->y += edge_push;
    if (h->y >= collision_rects[8].y_min)
        h->y -= edge_push;
}

// True when the hero has left the glade.
bool exits()
{
    Sprite* h = hero();
    if (hero_held(&hero_state))
        return false;
    // The hero's x is set to -10 before he leaves for room 8; the west opening counts only for y
    // above 0 and at most west_bound.
    if (h->x >= 610) {
        h->x = -10;
        glade_leave(8);
        return true;
    }
    if (h->x <= -20 && h->y > 0 && h->y <= west_bound) {
        glade_leave(7);
        return true;
    }
    return false;
}

// Entered from the east the map stands at its right end, from the west at its left.
void placement_by_entry()
{
    // Only rooms 8 and 7 place the map; from any other room the map and its objects stay where
    // they were.
    float dx;
    if (previous_room == 8)
        dx = map_x_min;
    else if (previous_room == 7)
        dx = 0;
    else
        return;
    const bool from_west = previous_room == 7;
    map().x = dx;
    map().y = 0;
    fixed_objects_place(dx, 0);
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        CollisionRect zone = zones[slot];
        zone.x_min += dx;
        zone.x_max += dx;
        collision_rects[chase_zone_index(slot + 1)] = zone;
        for (int i = 0; i < route_counts[slot]; ++i) {
            PatrolWaypoint& point = north_forest_waypoints[slot][i];
            point.x = routes[slot][i].point.x + dx;
            point.y = routes[slot][i].point.y;
            // Pauses are written only on entry from room 7; from room 8 the waypoints keep the
            // pause values they had.
            if (from_west) {
                point.pause = routes[slot][i].pause_ms > 0 ? 1 : 0;
                point.pause_ms = routes[slot][i].pause_ms;
            }
        }
    }
    Sprite* h = hero();
    h->x = from_west ? 7.0f : 600.0f;
    // Any y of 160 or more is set to 170, so a hero at 165 moves down 5 and one at 400 moves up.
    if (h->y >= 160)
        h->y = 170;
}

void setup()
{
    talisman_symbol_make(6);
    north_forest_waypoint_index[0] = 0;
    forest_prop_make();
    forest_make_still(&tree_templates[TREE_LARGE], "tree.bmp", 280, 250);
    for (int i = 0; i < 3; ++i)
        tree_slots[i] = tree_templates[TREE_LARGE];
    forest_make_still(&rock_sprites[0], "./Particles/rocksgreen.bmp", 61, 63);
    rock_sprites[1] = rock_sprites[0];
    rock_sprites[2] = rock_sprites[0];

    // Ten draw-list cells: the three ogres, the hero, the three tree slots and the three rocks,
    // sorted each frame by placement_step.
    Sprite* const cells[] = {&room_monster_sprites[0], hero(),         &room_monster_sprites[1], &tree_slots[0],
                             &rock_sprites[0],         &rock_sprites[1], &rock_sprites[2],         &tree_slots[1],
                             &tree_slots[2],           &room_monster_sprites[2]};
    for (int i = 0; i < int(std::size(cells)); ++i)
        draw_list_put(&draw_list, i, cells[i]);
    draw_list.count = int(std::size(cells));

    forest_make_still(&scroll_map_sprite, "./Maps/NorthGreenForest/forest4.bmp", 1024, 1024);
    // placement_by_entry reads previous_room, so previous_room is set to 6 only after it; the
    // ogres are then placed on their first waypoints, which it has already shifted.
    placement_by_entry();

    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        forest_glade_ogre_build(slot, ogre_hp[slot]);
        room_monster_sprites[slot].x = north_forest_waypoints[slot][0].x;
        room_monster_sprites[slot].y = north_forest_waypoints[slot][0].y;
    }
    previous_room = 6;
    room_ready = 1;
}

void special_paths(bool at_start)
{
    // The start and later calls differ only for ogre 1: its own y offset is -60 at the start and
    // -30 later, and ogre 0's y offset in that call is -30 at the start and -60 later.
    const Sprite* s1 = &room_monster_sprites[0];
    const Sprite* s2 = &room_monster_sprites[1];
    const Sprite* s3 = &room_monster_sprites[2];
    forest_ogre_special(&room_monsters[0], s1->x + 30, s1->y - 30, s1->x + 30, s1->y - 30);
    if (at_start)
        forest_ogre_special(&room_monsters[1], s2->x + 30, s2->y - 60, s1->x + 30, s1->y - 30);
    else
        forest_ogre_special(&room_monsters[1], s2->x + 30, s2->y - 30, s1->x + 30, s1->y - 60);
    forest_ogre_special(&room_monsters[2], s3->x + 30, s3->y - 30, s3->x + 30, s3->y - 30);
}

// The battle is seen from one of four places of the map, by where the map stood.
void battle_view()
{
    // For a map at (-250, -100), which is high with x below -200, the view is (-300, -33); a map
    // at (-100, -300) is low and gives (-47, -368.5). At x exactly -200 the high test gives -40
    // and the low test -300.
    const bool high = map().y >= -200;
    const float x = high ? (map().x < -200 ? -300.0f : -40.0f) : (map().x <= -200 ? -300.0f : -47.0f);
    const float y = high ? -33.0f : -368.5f;
    map().x = x;
    map().y = y;
    fixed_objects_place(x, y);
    kept_to_sprites();
}

void roaming()
{
    if (room_monsters[0].hp <= 0)
        return;
    battle_record.battle_actor_done = 0;
    hero_state.battle_target = 1;
    battle_record.monsters_alive = BATTLE_SLOT_COUNT;
    battle_record.battle_monster_count = BATTLE_SLOT_COUNT;
    PatrolPath paths[BATTLE_SLOT_COUNT];
    ChaseZone chase[BATTLE_SLOT_COUNT];
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
        paths[slot] = PatrolPath{north_forest_waypoints[slot], route_counts[slot], &north_forest_waypoint_index[slot],
                                 int32_t(FOREST_CONTACT_DISTANCE)};
        const CollisionRect& zone = collision_rects[chase_zone_index(slot + 1)];
        chase[slot] = ChaseZone{zone.x_min, zone.x_max, zone.y_min, zone.y_max};
    }
    monster_patrol(&room_monsters[0], &room_monsters[1], &room_monsters[2], &hero_state, &battle_record, paths[0],
                   paths[1], paths[2], monster_battle_spots[1], monster_battle_spots[0], monster_battle_spots[2],
                   chase[0], chase[1], chase[2], chase_speed, chase_speed, chase_speed);
    for (Sprite& monster : room_monster_sprites)
        sprite_animate(&monster);
    // When the patrol starts a battle, the map jumps to a battle view in this same frame.
    if (battle_record.battle_active) {
        special_paths(true);
        battle_view();
    }
}

void battle()
{
    static constexpr const char* sparks[BATTLE_SLOT_COUNT] = {
        "./Particles/sparks.bmp", "./Particles/sparks.bmp", "./Particles/sparks.bmp"};
    if (battle_record.battle_actor_done != 0)
        special_paths(false);
    forest_battle_driver(BATTLE_SLOT_COUNT, sparks);
    // An escape ends the battle in room 7: glade_leave runs, the hero is shown and both flags are
    // cleared.
    if (hero_state.escape_chosen == 1 && battle_record.battle_actor_done == 1) {
        glade_leave(7);
        sprite_show(hero());
        hero_state.escape_chosen = 0;
        battle_record.battle_actor_done = 0;
    }
}

} // namespace

void glade_frame()
{
    if (room_ready == 0)
        setup();
    sprite_draw(&map(), back_surface);
    sprite_animate(&prop_template);
    sprite_draw(&prop_template, back_surface);
    if (battle_record.battle_active == 1)
        battle();
    else
        roaming();
    // A battle escape may already have set current_room away from 6; then scrolling, walls, exits
    // and the symbol are all skipped.
    bool left = current_room != 6;
    if (!left && battle_record.battle_active == 0) {
        scroll_step();
        placement_step();
        left = exits();
    }
    if (!left)
        talisman_glade_symbol_draw();
}

void glade_draw()
{
    // In battle the hero and ogres are left out; only the trees and rocks are drawn, in a fixed
    // order without sorting.
    if (battle_record.battle_active == 0) {
        sprite_show(hero());
        draw_list_draw(&draw_list, draw_list.count);
    } else {
        for (Sprite* sprite : {&tree_slots[0], &rock_sprites[0], &rock_sprites[1], &rock_sprites[2], &tree_slots[1],
                               &tree_slots[2]})
            sprite_draw(sprite, back_surface);
    }
    for (const Place& place : front)
        sprite_draw_at(&tree_templates[TREE_LARGE], place.x, place.y);
}

// previous_room 6 is what room7_place reads to put the hero at the east edge; records 0 to 29 are
// reset. The tree slots and rocks 1 and 2 are copies and are not freed.
void glade_leave(int target)
{
    draw_list_free(&draw_list);
    current_room = target;
    previous_room = 6;
    room_ready = 0;
    forest_monsters_release();
    collision_rects_reset(collision_rects, 30);
    sprite_destroy(&symbol_sprite);
    sprite_destroy(&scroll_map_sprite);
    sprite_destroy(&tree_templates[TREE_LARGE]);
    sprite_destroy(&rock_sprites[0]);
    sprite_destroy(&prop_template);
}

void glade_release()
{
    sprite_destroy(&scroll_map_sprite);
}
