#pragma once

/// One behaviour a state machine's owner can be in. A state keeps no data of its owner: each
/// concrete state class has exactly one shared instance (its static `Instance()`), used by every
/// owner at once, and whatever a state must remember lives in the owner. The operations have no
/// body here; a concrete state gives the ones it needs.
template <class T>
class State {
public:
    virtual ~State() = default;

    /// The value the state reports through StateMachine::GetCurrentState; 0 until the state sets
    /// it (each concrete state sets it in its EnterState).
    int eState = 0;

    /// Runs when the owner's machine makes this the current state.
    virtual void EnterState(T* /*Owner*/) {}
    /// The owner's frame step while this is the current state.
    virtual void UpdateState(T* /*Owner*/) {}
    /// The owner's late step while this is the current state.
    virtual void LateUpdateState(T* /*Owner*/) {}
    /// The owner's fixed step while this is the current state.
    virtual void FixedUpdateState(T* /*Owner*/) {}
    /// Runs when the owner's machine leaves this state for another.
    virtual void ExitState(T* /*Owner*/) {}
};
