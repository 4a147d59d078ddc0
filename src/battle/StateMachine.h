#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "battle/BuffState.h"
#include "battle/State.h"

/// The current behaviour state of one owner, the state before it and the owner's buffs. The owner
/// forwards its frame, late and fixed steps; states and buffs get the owner with every call.
///
/// A change of state exits the current state, remembers it as the previous one, makes the new
/// state current and enters it. An entry may change the state again: that change runs completely
/// inside the entry, so after a chain of changes the current state is the last one entered and the
/// previous one the state entered just before it. Asking for the state already current does
/// nothing. Buffs are shared objects so that a buff may remove itself while it runs.
template <class T>
class StateMachine {
public:
    using BuffPtr = std::shared_ptr<BuffState<T>>;
    using BuffList = std::vector<BuffPtr>;

    /// The object passed to every state and buff operation; null until InitSetting.
    T* Owner = nullptr;
    /// The current state, or null.
    State<T>* CurState = nullptr;
    /// The state that was current before the last change, or null.
    State<T>* PreState = nullptr;

    /// Forgets both states and every buff, keeps `_owner` and changes to `_initState` (no exit
    /// runs: there was no state). Room for a few buffs is made here, so that adding the buffs of a
    /// battle does not allocate.
    void InitSetting(T* _owner, State<T>* _initState) {
        CurState = nullptr;
        PreState = nullptr;
        CurBuffStateList.clear();
        CurBuffStateList.reserve(kBuffCapacity);
        Owner = _owner;
        ChangeState(_initState);
    }

    /// Null and the current state are ignored; otherwise the current state's exit, then the
    /// state current after that exit becomes the previous one, then `newState` is entered.
    void ChangeState(State<T>* newState) {
        if (newState == nullptr || newState == CurState)
            return;
        if (CurState != nullptr)
            CurState->ExitState(Owner);
        PreState = CurState;
        CurState = newState;
        newState->EnterState(Owner);
    }

    /// Changes back to the previous state, when there is one.
    void RevertState() {
        if (PreState != nullptr)
            ChangeState(PreState);
    }

    /// The current state's reported value, or -1 without a current state.
    int GetCurrentState() const { return CurState != nullptr ? CurState->eState : -1; }

    /// The current state's step, then every buff's in list order. The list's length is read
    /// before every buff: a buff that leaves during its own step lets the one behind it wait for
    /// the next frame, and a buff added during the pass runs in the same pass.
    void UpdateState() {
        if (CurState != nullptr)
            CurState->UpdateState(Owner);
        for (std::size_t i = 0; i < CurBuffStateList.size(); ++i) {
            // Held for the call: a buff that removes itself must outlive its own step.
            const BuffPtr buff = CurBuffStateList[i];
            buff->UpdateBuffState(Owner);
        }
    }

    /// The current state's late step.
    void LateUpdateState() {
        if (CurState != nullptr)
            CurState->LateUpdateState(Owner);
    }

    /// The current state's fixed step.
    void FixedUpdateState() {
        if (CurState != nullptr)
            CurState->FixedUpdateState(Owner);
    }

    /// Appends the buff and then enters it; null is ignored.
    void AddBuffState(BuffPtr newBuffState) {
        if (!newBuffState)
            return;
        CurBuffStateList.push_back(newBuffState);
        newBuffState->EnterBuffState(Owner);
    }

    /// Removes the first entry that is this very buff object, without calling its exit; null or
    /// a buff that is not listed changes nothing.
    void RemoveBuffState(const BuffState<T>* DeleteBuffState) {
        if (DeleteBuffState == nullptr)
            return;
        for (auto it = CurBuffStateList.begin(); it != CurBuffStateList.end(); ++it) {
            if (it->get() == DeleteBuffState) {
                CurBuffStateList.erase(it);
                return;
            }
        }
    }

    /// The exit of every buff, from the last index to the first. The machine does not empty the
    /// list itself: each buff's exit removes its buff.
    void ClearBuffState() {
        for (std::size_t i = CurBuffStateList.size(); i-- > 0;) {
            if (i >= CurBuffStateList.size())
                continue;  // an exit took more than its own buff
            const BuffPtr buff = CurBuffStateList[i];
            buff->ExitBuffState(Owner);
        }
    }

    /// Whether another buff of the same ability is on the owner: the list from last to first,
    /// true at the first buff of `_AbilityIndex` whose BuffSkillIndex differs from `_BuffID`.
    bool NormalBuffOverLapCheck(int _BuffID, int _AbilityIndex) const {
        for (std::size_t i = CurBuffStateList.size(); i-- > 0;) {
            const BuffState<T>& buff = *CurBuffStateList[i];
            if (buff.AbilityIndex == _AbilityIndex && buff.BuffSkillIndex != _BuffID)
                return true;
        }
        return false;
    }

    /// True when any buff of the list has the ability `_AbilityIndex`.
    bool NormalBuffOverLapCheck(int _AbilityIndex) const {
        for (const BuffPtr& buff : CurBuffStateList)
            if (buff->AbilityIndex == _AbilityIndex)
                return true;
        return false;
    }

    /// The strongest buff of the ability: the first one whose ApplyValue is strictly greater than
    /// every earlier one's and than 0; null when no buff of it has a positive value.
    BuffState<T>* GetBuffState(int _AbilityIndex) const {
        BuffState<T>* best = nullptr;
        float bestValue = 0.0f;
        for (const BuffPtr& buff : CurBuffStateList) {
            if (buff->AbilityIndex == _AbilityIndex && buff->ApplyValue > bestValue) {
                best = buff.get();
                bestValue = buff->ApplyValue;
            }
        }
        return best;
    }

    /// The buff list itself (not a copy), in the order the buffs were added.
    BuffList& GetUnitCurBuffList() { return CurBuffStateList; }
    const BuffList& GetUnitCurBuffList() const { return CurBuffStateList; }

private:
    static constexpr std::size_t kBuffCapacity = 8;
    BuffList CurBuffStateList;
};
