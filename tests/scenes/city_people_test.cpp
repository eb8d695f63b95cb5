// The city's people played with keys: a guard who talks and faces the hero,
// a second person who keeps quiet while another talks, and the two walkers
// on their paths through the rooms, the Young Man's wrap from the extra point
// back to his first included.
#include "city_fixture.h"

#include "host/host.h"
#include "platform/sprite.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace {

const char close_hint[] = "a: Close Dialogue";

// The frame both Sprites show, seen at the start of a pass.
struct Faces {
    int hero = -1;
    int npc = -1;
    uint8_t talking = 0;
    int32_t talking_to = -1;
    uint8_t input_blocked = 0;
};

std::vector<Faces> faces;
int faces_slot = 0;

void faces_pass(int)
{
    const NpcRecord& record = npc_slots[faces_slot];
    Faces seen;
    seen.hero = hero_sprite.current_frame;
    seen.npc = record.sprite ? record.sprite->current_frame : -1;
    seen.talking = record.talking;
    seen.talking_to = hero_state.talking_to;
    seen.input_blocked = hero_state.input_blocked;
    faces.push_back(seen);
}

} // namespace

TEST(CityPeople, AGuardTalksFacingTheHeroUntilAIsPressedAgain)
{
    // Below Guard 2, inside his talk box and outside his block box.
    city_start.room = CITY_ROOM_GATE;
    city_start.x = 551;
    city_start.y = 165;
    faces_slot = 5;
    city_start.before_pass = faces_pass;
    const int open = 10, close = 20;
    const SceneRun run = city_run(city_keys(open, open, "A") + city_keys(close, close, "A"), 30);

    const std::string greeting = "We will protect the city, no matter what the cost!";
    EXPECT_FALSE(city_drawn(run, open - 1, greeting));
    for (int pass = open; pass < close; ++pass)
        EXPECT_TRUE(city_drawn(run, pass, greeting)) << pass;
    EXPECT_FALSE(city_drawn(run, close, greeting));
    EXPECT_FALSE(city_drawn(run, close + 5, greeting));
    // The bottom placement: the hero stands high on the screen.
    EXPECT_EQ(city_line(run, open + 1, "Guard 2:").y, 359);
    EXPECT_EQ(city_line(run, open + 1, close_hint).y, 344);
    EXPECT_EQ(city_line(run, open + 1, close_hint).colour, "00FFFF");
    EXPECT_EQ(city_line(run, open + 1, greeting).y, 374);
    // Talking: the hero's centre lies over the guard and he stands below
    // him, so the hero looks up and the guard down; the hero may not move.
    const Faces& talking = faces[size_t(open + 2)];
    EXPECT_EQ(talking.talking, 1);
    EXPECT_EQ(talking.talking_to, 2);
    EXPECT_EQ(talking.input_blocked, 1);
    EXPECT_EQ(talking.hero, 5);
    EXPECT_EQ(talking.npc, 0);
    const Faces& after = faces[size_t(close + 2)];
    EXPECT_EQ(after.talking, 0);
    EXPECT_EQ(after.talking_to, 0);
    EXPECT_EQ(after.input_blocked, 0);
}

TEST(CityPeople, APersonTalksHighOnTheScreenWhenTheHeroStandsLow)
{
    // The Traveler in the bar, with the hero below him: the top placement.
    city_start.room = CITY_ROOM_BAR;
    city_start.x = 235;
    city_start.y = 350;
    const SceneRun run = city_run(city_keys(5, 5, "A"), 8);
    EXPECT_EQ(city_line(run, 6, "Traveler:").y, 35);
    EXPECT_EQ(city_line(run, 6, close_hint).y, 20);
    EXPECT_EQ(city_line(run, 6, "The number of monsters").y, 50);
}

TEST(CityPeople, WhileOnePersonTalksTheNextOneNearbyKeepsQuiet)
{
    // In the bar, where the talk boxes of Man 1 and the Traveler overlap:
    // A opens Man 1's dialogue (he is served first), and the Traveler, seeing
    // A while another talks, draws nothing.
    city_start.room = CITY_ROOM_BAR;
    city_start.x = 180;
    city_start.y = 290;
    const SceneRun run = city_run(city_keys(5, 5, "A"), 12);
    const std::string man = "I heard Kayun's forces have taken over Jiran Island!";
    const std::string traveler_start = "The number of monsters";
    for (int pass = 5; pass < 12; ++pass) {
        EXPECT_TRUE(city_drawn(run, pass, man)) << pass;
        for (const TextLine& line : city_lines(run, pass))
            EXPECT_NE(line.text.rfind(traveler_start, 0), 0u) << pass;
    }
    EXPECT_EQ(city_state(run, "hero.talking_to"), "1");
}

namespace {

// Two people whose talk boxes both hold the hero: the one served first, who
// takes A, and the other.
struct TwoInReach {
    const char* name;
    int room;
    float x, y;
    const char* first;
    const char* second;
};

const TwoInReach two_in_reach[] = {
    {"ManOneAndTheTraveler", CITY_ROOM_BAR, 180, 290, "Man 1:", "Traveler:"},
    // The Young Man waits on his first point for fifty seconds.
    {"TheBartenderAndTheYoungMan", CITY_ROOM_BAR, 86, 150, "Bartender:", "Young Man:"},
};

struct TalkSeen {
    int32_t talking_to;
    uint8_t dialogue_open, input_blocked;
};

void PrintTo(const TwoInReach& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<TalkSeen> talk_seen;

void talk_pass(int)
{
    talk_seen.push_back({hero_state.talking_to, hero_state.dialogue_open, hero_state.input_blocked});
}

class CityTwoInReach : public ::testing::TestWithParam<TwoInReach> {};

} // namespace

// One press of A acts once: the press that closes the first person's
// dialogue leaves the hero free instead of opening the second's, and the
// next press opens the first's again.
TEST_P(CityTwoInReach, APressThatClosesOneDialogueOpensNoOther)
{
    const TwoInReach& c = GetParam();
    city_start.room = c.room;
    city_start.x = c.x;
    city_start.y = c.y;
    talk_seen.clear();
    city_start.before_pass = talk_pass;
    const int open = 5, close = 20, again = 35;
    const SceneRun run = city_run(city_keys(open, open + 3, "A") + city_keys(close, close + 3, "A") +
                                      city_keys(again, again + 3, "A"),
                                  45);

    for (int pass = open; pass < close; ++pass)
        ASSERT_TRUE(city_drawn(run, pass, c.first)) << pass;
    for (int pass = close; pass < again; ++pass) {
        EXPECT_FALSE(city_drawn(run, pass, c.first)) << pass;
        EXPECT_FALSE(city_drawn(run, pass, c.second)) << pass;
    }
    // talk_seen[k] is the state at the start of pass k.
    ASSERT_GT(talk_seen.size(), size_t(close + 5));
    const TalkSeen& closed = talk_seen[size_t(close + 5)];
    EXPECT_EQ(closed.talking_to, 0);
    EXPECT_EQ(closed.dialogue_open, 0);
    EXPECT_EQ(closed.input_blocked, 0);
    for (int pass = again; pass < 45; ++pass) {
        EXPECT_TRUE(city_drawn(run, pass, c.first)) << pass;
        EXPECT_FALSE(city_drawn(run, pass, c.second)) << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(City, CityTwoInReach, ::testing::ValuesIn(two_in_reach),
                         [](const ::testing::TestParamInfo<TwoInReach>& info) { return std::string(info.param.name); });

TEST(CityPeople, TheYoungManStandsInTheBarAndTalksWhilePausing)
{
    // Below him, in his talk box and out of the Bartender's.
    city_start.room = CITY_ROOM_BAR;
    city_start.x = 41.5f;
    city_start.y = 190;
    faces_slot = CITY_SLOT_YOUNG_MAN;
    city_start.before_pass = faces_pass;
    const SceneRun run = city_run(city_keys(10, 10, "A"), 40);
    EXPECT_TRUE(city_drawn(run, 20, "You can hire a boat from the dock. But I heard the Captain is unwell."));
    EXPECT_TRUE(city_drawn(run, 20, "Young Man:"));
    // Pausing on his first point he shows his pause frame and does not turn
    // to the hero; talking, he faces him.
    EXPECT_EQ(faces[9].npc, 3);
    EXPECT_EQ(faces[30].npc, 0);
    EXPECT_EQ(faces[30].talking, 1);
    EXPECT_EQ(faces[30].talking_to, 5);
    EXPECT_EQ(npc_slots[CITY_SLOT_YOUNG_MAN].waypoint_index, 0);
}

namespace {

// A walker's index changes and where he stood on the pass of each.
struct Step {
    int pass;
    int32_t index;
    float x, y;
    bool visible;
};

std::vector<Step> steps;
int walker_slot = CITY_SLOT_YOUNG_MAN;
int32_t highest_index = -1;
size_t walker_steps_wanted = 20;
Step walker_end = {-1, -1, 0, 0, false};

void walker_pass(int pass)
{
    const NpcRecord& record = npc_slots[walker_slot];
    if (!record.sprite)
        return;
    highest_index = std::max(highest_index, record.waypoint_index);
    if (steps.empty() || steps.back().index != record.waypoint_index)
        steps.push_back({pass, record.waypoint_index, record.sprite->x, record.sprite->y,
                         sprite_visible(record.sprite)});
    // Once he is back on his first point and waiting there, stop.
    if (steps.size() == walker_steps_wanted && record.pausing) {
        walker_end = {pass, record.waypoint_index, record.sprite->x, record.sprite->y, true};
        host_post_message(WM_DESTROY, 0, 0);
    }
}

} // namespace

// The Young Man walks his thirty points in order, jumps from room to room
// onto each next room's first point, walks from the last point of the cycle
// to the extra point and from there back to point 0: his index never runs
// past the path.
TEST(CityPeople, TheYoungManWalksHisWholePathAndStartsAgain)
{
    // The hero waits in the inn, which lies on nobody's path. The Young Man
    // is let off his fifty seconds' wait on the first pass.
    city_start.room = CITY_ROOM_INN;
    city_start.x = 161;
    city_start.y = 106;
    walker_slot = CITY_SLOT_YOUNG_MAN;
    city_start.before_pass = [](int pass) {
        if (pass == 1)
            npc_slots[CITY_SLOT_YOUNG_MAN].waypoint_index = 1;
        if (pass >= 1)
            walker_pass(pass);
    };
    city_run("", 4000);

    EXPECT_EQ(highest_index, 29);
    // The indices he walks to, in order: a jump puts him on the first point
    // of the next room, and he walks to the point after it.
    const std::vector<int32_t> expected = {1, 2, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 20, 21, 22,
                                           24, 26, 27, 29, 0};
    std::vector<int32_t> walked;
    for (const Step& step : steps)
        walked.push_back(step.index);
    EXPECT_EQ(walked, expected);
    // After point 2 of the bar he stands on point 3 of the main street.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[2].x, 81);
    EXPECT_FLOAT_EQ(steps[2].y, 280);
    // Back on point 0 he waits there again.
    ASSERT_GT(walker_end.pass, 0);
    EXPECT_EQ(walker_end.index, 0);
    EXPECT_NEAR(walker_end.x, 41.5f, 5.0f);
    EXPECT_NEAR(walker_end.y, 164.0f, 5.0f);
}

TEST(CityPeople, TheKidComesBackToHisFirstPointAfterHisLastPause)
{
    // The Kid, started near the end of his path: from the north-west street
    // he jumps into the main street, walks to the extra point, pauses there
    // seven seconds and goes on to point 0.
    city_start.room = CITY_ROOM_INN;
    city_start.x = 161;
    city_start.y = 106;
    walker_slot = CITY_SLOT_KID;
    city_start.before_pass = [](int pass) {
        NpcRecord& kid = npc_slots[CITY_SLOT_KID];
        if (pass == 1) {
            kid.waypoint_index = 15;
            kid.sprite->x = 600;
            kid.sprite->y = 394;
        }
        if (pass >= 1)
            walker_pass(pass);
    };
    city_run("", 600);
    ASSERT_GE(steps.size(), 4u);
    const std::vector<int32_t> walked = {steps[0].index, steps[1].index, steps[2].index, steps[3].index};
    const std::vector<int32_t> expected = {15, 17, 0, 1};
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(highest_index, 17);
    // On the jump he stands on point 16, hidden until the room he walks in is shown.
    EXPECT_FLOAT_EQ(steps[1].x, -30);
    EXPECT_FLOAT_EQ(steps[1].y, 394);
    EXPECT_FALSE(steps[1].visible);
    // The pause on the extra point: seven seconds.
    EXPECT_NEAR((steps[2].pass - steps[1].pass) * 30, 7000 + (300 + 30) / 3 * 30, 400);
}

namespace {

struct KidSeen {
    int32_t index = -1;
    bool visible = false;
    uint8_t talking = 0;
};

std::vector<KidSeen> kid_seen;

} // namespace

// A walker whose dialogue is open when he reaches a point before a change of
// room waits on it, visible and talking, until the dialogue is closed; then
// he goes on into the next room.
TEST(CityPeople, AWalkerTalkingAtTheEdgeOfHisRoomWaitsUntilTheDialogueCloses)
{
    // The hero stands just beyond the Kid's stop box, within his talk box.
    city_start.room = CITY_ROOM_GATE;
    city_start.x = 575;
    city_start.y = 320;
    city_start.before_pass = [](int pass) {
        NpcRecord& kid = npc_slots[CITY_SLOT_KID];
        if (pass == 1) {
            kid.waypoint_index = 1;
            kid.sprite->x = 619;
            kid.sprite->y = 320;
        }
        if (pass >= 1)
            kid_seen.push_back({kid.waypoint_index, sprite_visible(kid.sprite), kid.talking});
    };
    const int open = 3, close = 40;
    const SceneRun run = city_run(city_keys(open, open, "A") + city_keys(close, close, "A"), 50);
    // kid_seen[k] is the start of pass k + 1.
    const KidSeen& waiting = kid_seen[size_t(close - 2)];
    EXPECT_EQ(waiting.index, 1);
    EXPECT_TRUE(waiting.visible);
    EXPECT_EQ(waiting.talking, 1);
    EXPECT_TRUE(city_drawn(run, close - 1, "When I grow up I will be a Knight!"));
    const KidSeen& gone = kid_seen[size_t(close + 2)];
    EXPECT_EQ(gone.index, 3);
    EXPECT_FALSE(gone.visible);
    EXPECT_EQ(gone.talking, 0);
    EXPECT_EQ(city_state(run, "hero.input_blocked"), "0");
}
