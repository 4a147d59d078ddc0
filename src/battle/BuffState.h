#pragma once

#include <string>

/// A buff on one owner. Unlike states, every buff is its own object and belongs to the buff list
/// of one owner's state machine, which enters it when it is added and updates it after the
/// owner's state every frame. The operations have no body here.
template <class T>
class BuffState {
public:
    virtual ~BuffState() = default;

    /// Tells the buffs of one cast (or one hero buff) apart from the others.
    int BuffSkillIndex = 0;
    /// The ability code (ZUG::eSkillAbilityType).
    int AbilityIndex = 0;
    /// The applied value.
    float ApplyValue = 0.0f;
    /// The name of the buff's effect; empty at construction.
    std::string EffectName;

    /// Runs once, right after the buff was appended to its owner's list.
    virtual void EnterBuffState(T* /*Owner*/) {}
    /// The buff's frame step.
    virtual void UpdateBuffState(T* /*Owner*/) {}
    /// Ends the buff; a buff's exit removes it from its owner's list.
    virtual void ExitBuffState(T* /*Owner*/) {}
};
