// The runner reports the battle and monster records next to the hero's.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "battle/battle_records.h"
#include "runner/runner.h"

namespace {

TEST(BattleStateReport, StateAndTraceNameTheRecords)
{
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.frames = 2;
    // The process id in the name keeps concurrent runs from writing to the same trace file.
    options.trace_file = testing::TempDir() + "battle_state_trace_" + std::to_string(getpid()) + ".tsv";
    std::string error;
    const RunnerResult result = runner_run(options, &error);
    ASSERT_EQ(error, "");

    const std::string& state = result.state;
    // Each key starts with a newline, so it must begin a line. A trailing newline pins the exact
    // value, so "battle.battle_active=0" cannot match a longer number.
    for (const char* line : {"\nroom_ready=", "\nhero_x=", "\nhero_y=", "\nhero.hp=", "\nbattle.battle_active=0\n",
                             "\nbattle.turn_order[3]=0\n", "\nmonster1.hp=0\n", "\nmonster3.burst_points[7]=0\n",
                             "\nmonster2.ailment_applied[4]=0\n"})
        EXPECT_NE(state.find(line), std::string::npos) << line;
    // The hero's keys come before the battle record's, the battle record's come before monster1's,
    // and monster2's come before monster3's.
    EXPECT_LT(state.find("\nroom_ready="), state.find("\nhero_x="));
    EXPECT_LT(state.find("\nhero_y="), state.find("\nhero.hp="));
    EXPECT_LT(state.find("\nhero.scene_entry_ticks="), state.find("\nbattle.marker_x="));
    EXPECT_LT(state.find("\nbattle.turn_index="), state.find("\nmonster1.is_boss="));
    EXPECT_LT(state.find("\nmonster2.monster_group="), state.find("\nmonster3.is_boss="));

    std::ifstream trace(options.trace_file);
    std::string header;
    std::getline(trace, header);
    EXPECT_EQ(header, "pass\tvirtual_ms\tcurrent_scene\tcurrent_room\tprevious_room\tscene_loaded\troom_ready\t"
                      "hero_x\thero_y\thero.hp\thero.mp\tbattle.battle_active");
    std::string first;
    std::getline(trace, first);
    // Eleven tabs give twelve columns, one for each header name.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\t'), 11);
    // The trace file is deleted so repeated runs leave nothing behind in the temporary folder.
    std::remove(options.trace_file.c_str());
}

} // namespace
