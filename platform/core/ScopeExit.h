#pragma once

// Runs a step when the scope ends, also when a failure leaves it early.
template <class F>
struct ScopeExit
{
    F f;
    ~ScopeExit() { f(); }
};

template <class F>
ScopeExit<F> OnScopeExit(F f)
{
    return ScopeExit<F>{f};
}
