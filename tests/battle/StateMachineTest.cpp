/*
 * Runs StateMachine on a plain owner whose states and buffs write their calls into one log, so a
 * test can compare the order of calls as well as the pointers left behind. The transition cases
 * form a table: a machine starts with an initial state, plays a list of changes and reverts, and
 * is then compared with the expected states and log. The buff tests start in state A, add shared
 * buffs and drive them through the update, clear and lookup calls of the machine. The recorder
 * states are globals shared between tests, while the log and the machine belong to a fresh Owner
 * in each test.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/StateMachine.h"

namespace {

// An owner that records every state and buff call, in order.
struct Owner {
    StateMachine<Owner> machine;
    std::vector<std::string> log;
};

// A state that logs its calls; its entry may change the state again at once.
class Recorder : public State<Owner> {
public:
    // A negative `reports` leaves eState untouched on entry, which lets a test see the value a
    // state has when it never sets one.
    Recorder(std::string name, int reports, State<Owner>* thenChangeTo = nullptr)
        : name_(std::move(name)), reports_(reports), then_(thenChangeTo) {}
    void EnterState(Owner* owner) override {
        // Logged before the nested change below, so the entry of this state stands in the log
        // ahead of its own exit.
        owner->log.push_back("enter " + name_);
        if (reports_ >= 0)
            eState = reports_;
        if (then_ != nullptr)
            owner->machine.ChangeState(then_);
    }
    void UpdateState(Owner* owner) override { owner->log.push_back("update " + name_); }
    void ExitState(Owner* owner) override { owner->log.push_back("exit " + name_); }

private:
    std::string name_;
    int reports_;
    State<Owner>* then_;
};

// The case table keeps the addresses of these objects, so they have to live as long as the
// parametrised tests. Sharing them is harmless to the results because an entry writes the same
// eState each time.
Recorder A("A", 5);
Recorder B("B", 6);
Recorder ThenB("ThenB", 1, &B);  // its entry changes to B
Recorder Silent("Silent", -1);   // never assigns its value

enum class Op { Change, Revert };
// A Revert step leaves `state` null, since the target of a revert comes from the machine.
struct Step {
    Op op;
    State<Owner>* state = nullptr;
};

// InitSetting already enters the initial state, so `log` begins with that entry even when `steps`
// is empty.
struct TransitionCase {
    const char* name;
    State<Owner>* initial;
    std::vector<Step> steps;
    State<Owner>* current;
    State<Owner>* previous;
    std::vector<std::string> log;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the bytes of the struct.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

// Works for a case type with a `name` member. GoogleTest accepts only letters, digits and
// underscores here and needs the names within a suite to be unique.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

class Transitions : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(Transitions, FollowTheRulesOfAChange) {
    const TransitionCase& c = GetParam();
    Owner owner;
    owner.machine.InitSetting(&owner, c.initial);
    for (const Step& step : c.steps) {
        if (step.op == Op::Change)
            owner.machine.ChangeState(step.state);
        else
            owner.machine.RevertState();
    }
    // PreState is the state just left, also after a revert: A, then B, then a revert ends with A
    // current and B previous.
    EXPECT_EQ(owner.machine.CurState, c.current);
    EXPECT_EQ(owner.machine.PreState, c.previous);
    EXPECT_EQ(owner.log, c.log);
}

// The nested case depends on the machine making ThenB current before it calls its entry. Changing
// from A logs "exit A" and "enter ThenB"; the entry then asks for B, which logs "exit ThenB" and
// "enter B" and leaves ThenB, not A, as the previous state.
INSTANTIATE_TEST_SUITE_P(
    StateMachine, Transitions,
    ::testing::Values(
        TransitionCase{"FirstChangeExitsNothing", &A, {}, &A, nullptr, {"enter A"}},
        TransitionCase{"NullIsIgnored", &A, {{Op::Change, nullptr}}, &A, nullptr, {"enter A"}},
        TransitionCase{
            "TheCurrentStateIsNotEnteredAgain", &A, {{Op::Change, &A}}, &A, nullptr, {"enter A"}},
        TransitionCase{"AChangeExitsThenEnters",
                       &A,
                       {{Op::Change, &B}},
                       &B,
                       &A,
                       {"enter A", "exit A", "enter B"}},
        TransitionCase{"AnEntryThatChangesAgainRunsInside",
                       &A,
                       {{Op::Change, &ThenB}},
                       &B,
                       &ThenB,
                       {"enter A", "exit A", "enter ThenB", "exit ThenB", "enter B"}},
        TransitionCase{"RevertGoesBackToThePreviousState",
                       &A,
                       {{Op::Change, &B}, {Op::Revert}},
                       &A,
                       &B,
                       {"enter A", "exit A", "enter B", "exit B", "enter A"}},
        TransitionCase{"RevertWithoutAPreviousStateDoesNothing",
                       &A,
                       {{Op::Revert}},
                       &A,
                       nullptr,
                       {"enter A"}}),
    CaseName<TransitionCase>);

// The value is -1 while the machine has no state. After the change to Silent the 5 reported by A
// must not linger, so the value is read from the current state.
TEST(StateMachine, ReportsTheCurrentStatesValue) {
    Owner owner;
    EXPECT_EQ(owner.machine.GetCurrentState(), -1);
    owner.machine.InitSetting(&owner, &A);
    EXPECT_EQ(owner.machine.GetCurrentState(), 5);
    owner.machine.ChangeState(&Silent);
    EXPECT_EQ(owner.machine.GetCurrentState(), 0);  // reads as Idle
}

// A buff that logs its calls; `removeOnUpdate` makes it leave during its own step, its exit
// always removes it.
class LogBuff : public BuffState<Owner> {
public:
    LogBuff(std::string name, int buffIndex, int ability, float value) : name_(std::move(name)) {
        BuffSkillIndex = buffIndex;
        AbilityIndex = ability;
        ApplyValue = value;
    }
    void EnterBuffState(Owner* owner) override { owner->log.push_back("enter " + name_); }
    void UpdateBuffState(Owner* owner) override {
        owner->log.push_back("update " + name_);
        if (onUpdate)
            onUpdate(owner);
    }
    // The list is emptied by this call, not by ClearBuffState on its own. RemoveBuffState takes a
    // buff out without running its exit, as the log of the update test shows.
    void ExitBuffState(Owner* owner) override {
        owner->log.push_back("exit " + name_);
        owner->machine.RemoveBuffState(this);
    }
    // Called after the step has been logged, so a buff that removes itself here still shows its
    // last update. When empty, the buff only logs.
    std::function<void(Owner*)> onUpdate;

private:
    std::string name_;
};

std::shared_ptr<LogBuff> LoggedBuff(const char* name, int buffIndex = 0, int ability = 0,
                                    float value = 0.0f) {
    return std::make_shared<LogBuff>(name, buffIndex, ability, value);
}

// Entering A already writes to the log, which is why tests that compare it clear it first.
class BuffList : public ::testing::Test {
protected:
    BuffList() { owner.machine.InitSetting(&owner, &A); }
    // Returns the buff so that the test keeps its own share; `first` below thus stays alive while
    // its own callback takes it off the list.
    std::shared_ptr<LogBuff> Add(std::shared_ptr<LogBuff> buff) {
        owner.machine.AddBuffState(buff);
        return buff;
    }
    Owner owner;
};

// Removing `first` shifts the list under the running pass: `second` moves to position 0, which is
// already done, and the pass goes on at position 1 with `third`. The skipped buff gets its turn in
// the next pass.
TEST_F(BuffList, TheStateStepsBeforeTheBuffsAndABuffLeavingItsStepLetsTheNextWait) {
    auto first = Add(LoggedBuff("first"));
    auto second = Add(LoggedBuff("second"));
    auto third = Add(LoggedBuff("third"));
    first->onUpdate = [&](Owner* o) { o->machine.RemoveBuffState(first.get()); };
    // A buff added during the pass runs in the same pass.
    third->onUpdate = [&](Owner* o) {
        // Dropped first so that only one late buff is ever added, and the second pass sees a
        // stable list.
        third->onUpdate = nullptr;
        o->machine.AddBuffState(LoggedBuff("late"));
    };
    owner.log.clear();
    owner.machine.UpdateState();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"update A", "update first", "update third",
                                                   "enter late", "update late"}));
    owner.log.clear();
    owner.machine.UpdateState();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"update A", "update second", "update third",
                                                   "update late"}));
}

// Going backwards keeps the positions of the buffs still to be exited unchanged while each exit
// removes its own entry.
TEST_F(BuffList, ClearingExitsFromTheLastToTheFirstAndTheExitsEmptyTheList) {
    Add(LoggedBuff("first"));
    Add(LoggedBuff("second"));
    Add(LoggedBuff("third"));
    owner.log.clear();
    owner.machine.ClearBuffState();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"exit third", "exit second", "exit first"}));
    EXPECT_TRUE(owner.machine.GetUnitCurBuffList().empty());
}

TEST_F(BuffList, RemovingABuffThatIsNotListedChangesNothing) {
    auto kept = Add(LoggedBuff("kept"));
    const auto stranger = LoggedBuff("stranger");
    owner.machine.RemoveBuffState(stranger.get());
    owner.machine.RemoveBuffState(nullptr);
    owner.machine.AddBuffState(nullptr);
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(owner.machine.GetUnitCurBuffList().size(), 1u);
    EXPECT_EQ(owner.machine.GetUnitCurBuffList()[0], kept);
}

// For ability 1011 the values are 0.3, 0.5 and 0.5: the equal third one does not displace the
// second. The 0.9 belongs to ability 1025 and is not compared.
TEST_F(BuffList, TheStrongestBuffIsTheFirstOfTheHighestPositiveValue) {
    Add(LoggedBuff("a", 1, 1011, 0.3f));
    auto firstHalf = Add(LoggedBuff("b", 2, 1011, 0.5f));
    Add(LoggedBuff("c", 3, 1011, 0.5f));
    Add(LoggedBuff("other ability", 4, 1025, 0.9f));
    EXPECT_EQ(owner.machine.GetBuffState(1011), firstHalf.get());

    // A second owner is needed because the fixture's list already holds positive values. Neither 0
    // nor -0.2 counts as a strength, so the answer is null.
    Owner weak;
    weak.machine.InitSetting(&weak, &A);
    weak.machine.AddBuffState(LoggedBuff("zero", 1, 1011, 0.0f));
    weak.machine.AddBuffState(LoggedBuff("negative", 2, 1011, -0.2f));
    EXPECT_EQ(weak.machine.GetBuffState(1011), nullptr);
}

// With two arguments the first is the buff index of the asking cast, and buffs carrying it are
// passed over: index 7 finds nothing until index 9 joins with the same ability. With the ability
// alone, a single listed buff of it is enough.
TEST_F(BuffList, OverlapCountsOnlyBuffsOfAnotherCast) {
    Add(LoggedBuff("own", 7, 1011));
    EXPECT_FALSE(owner.machine.NormalBuffOverLapCheck(7, 1011));
    EXPECT_TRUE(owner.machine.NormalBuffOverLapCheck(1011));
    EXPECT_FALSE(owner.machine.NormalBuffOverLapCheck(1025));
    Add(LoggedBuff("another cast", 9, 1011));
    EXPECT_TRUE(owner.machine.NormalBuffOverLapCheck(7, 1011));
    EXPECT_FALSE(owner.machine.NormalBuffOverLapCheck(7, 1025));
}

}  // namespace
