// The count-down's phase and the screen's hold, event by event through the real engine.

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "CountdownHost.h"
#include "ScreenHold.h"

namespace {

using tarvik::ScreenHold;

// Events: S Start/Pause, T a tick on time, R Reset, D the settings dialog cancelled (it pauses),
// O the dialog's OK (pauses, reloads), v Overtime switched on, X exit. After each, the phase (F
// full, R running, P paused, E ended, V counting the time over) and the hold's step (+ take, - let
// go, . keep).
struct HoldCase {
    const char* name;
    std::uint32_t duration;
    const char* events;
    const char* phases;
    const char* steps;
};

char Letter(ScreenHold::Step step) {
    switch (step) {
    case ScreenHold::Keep:
        return '.';
    case ScreenHold::Take:
        return '+';
    case ScreenHold::LetGo:
        return '-';
    }
    return '?';
}

class ScreenHoldTest : public testing::TestWithParam<HoldCase> {
protected:
    // The hold follows every snapshot the engine tells, as the window's hook has it follow.
    void SetUp() override {
        auto show = host.Engine().hooks.Changed;
        host.Engine().hooks.Changed = [this, show](const tarvik::Snapshot& now) {
            show(now);
            Count(hold.Follow(now));
        };
    }

    void Count(ScreenHold::Step step) {
        if (step != ScreenHold::Keep)
            step_ = step;
        open_ += step == ScreenHold::Take ? 1 : step == ScreenHold::LetGo ? -1 : 0;
        ASSERT_TRUE(open_ == 0 || open_ == 1);
        EXPECT_EQ(hold.Held(), open_ == 1);
    }

    // Runs one event on the engine; gives the hold's step that it brought (Keep for none).
    ScreenHold::Step Run(char event) {
        step_ = ScreenHold::Keep;
        switch (event) {
        case 'S':
            host.Engine().StartOrPause();
            break;
        case 'T':
            host.Tick();
            break;
        case 'R':
            host.Engine().Reset();
            break;
        case 'D':
            host.Engine().Stop();
            break;
        case 'O':
            host.Engine().Stop();
            host.Engine().Reload();
            break;
        case 'v':
            host.settings.Overtime = true;
            break;
        case 'X':
            Count(hold.Exit());
            break;
        }
        return step_;
    }

    Host host;
    ScreenHold hold;
    ScreenHold::Step step_ = ScreenHold::Keep;
    int open_ = 0;
};

TEST_P(ScreenHoldTest, HeldWhileItRunsAndLetGoWhenItStops) {
    const HoldCase& c = GetParam();
    host.Load(c.duration);
    std::string phases, steps;
    for (const char* event = c.events; *event; ++event) {
        const ScreenHold::Step step = Run(*event);
        phases += *event == 'X' ? ' ' : PhaseLetter(host.Engine().Now().phase);
        steps += Letter(step);
    }
    EXPECT_EQ(phases, c.phases);
    EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenHoldTest,
    testing::Values(HoldCase{"start_and_pause", 30, "STSX", "RRP ", "+.-."},
                    HoldCase{"resume_after_a_pause", 30, "STSSTX", "RRPRR ", "+.-+.-"},
                    HoldCase{"reset_while_running", 30, "STRX", "RRF ", "+.-."},
                    HoldCase{"reset_while_paused", 30, "STSR", "RRPF", "+.-."},
                    HoldCase{"the_end_lets_go", 2, "STTTX", "RRRE ", "+..-."},
                    HoldCase{"start_after_the_end_holds_again", 1, "STTSTR", "RREREF", "+.-+-."},
                    HoldCase{"pause_at_the_end_shown", 0, "STSSR", "REREF", "+-+-."},
                    HoldCase{"the_dialog_pauses", 30, "STDSX", "RRPR ", "+.-+-"},
                    HoldCase{"the_dialog_ok_reloads", 30, "STOX", "RRF ", "+.-."},
                    HoldCase{"the_dialog_while_stopped", 30, "DOX", "FF ", "..."},
                    HoldCase{"exit_while_running", 30, "STX", "RR ", "+.-"},
                    HoldCase{"exit_while_stopped", 30, "X", " ", "."},
                    HoldCase{"reset_while_stopped", 30, "RR", "FF", ".."},
                    HoldCase{"the_time_over_keeps_it_until_a_pause", 1, "vSTTTSSR", "FRRVVEVF",
                             ".+...-+-"},
                    HoldCase{"exit_in_the_time_over", 0, "vSTTX", "FRVV ", ".+..-"}),
    CaseName);

TEST(ScreenHold, ThePortalIsAskedForWhatEachDesktopHoldsIdleSleepBy) {
    const std::pair<const char*, unsigned> cases[] = {
        {"", 8},           {"GNOME", 8}, {"ubuntu:GNOME", 8},
        {"X-Cinnamon", 8}, {"KDE", 12},  {"KDE:Plasma", 12},
        {"Unity:KDE", 12}, {"KDEX", 8},  {"kde", 8}};
    for (const auto& [desktop, flags] : cases)
        EXPECT_EQ(tarvik::PortalInhibitFlags(desktop), flags) << desktop;
}

TEST(ScreenHold, AHundredPressesLeaveOneHoldAtMostAndNoneAtExit) {
    Host host;
    host.Load(600);
    ScreenHold hold;
    int taken = 0, letGo = 0;
    auto count = [&](ScreenHold::Step step) {
        taken += step == ScreenHold::Take;
        letGo += step == ScreenHold::LetGo;
        ASSERT_LE(taken - letGo, 1);
        ASSERT_GE(taken - letGo, 0);
    };
    for (int press = 0; press < 100; ++press) {
        host.Engine().StartOrPause();
        count(hold.Follow(host.Engine().Now()));
        count(hold.Follow(host.Engine().Now())); // asked again: nothing new
    }
    count(hold.Exit());
    EXPECT_EQ(taken, 50);
    EXPECT_EQ(letGo, 50);
    EXPECT_FALSE(hold.Held());
}

} // namespace
