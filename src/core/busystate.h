#pragma once

namespace tabulark::core {

// The window's hourglass, which doubles as the busy flag. It nests: an
// operation that ends inside another leaves the hourglass until the outermost
// one ends.
class BusyState {
public:
    virtual ~BusyState() = default;
    virtual void enterBusy() = 0;
    virtual void leaveBusy() = 0;
    virtual bool isBusy() const = 0;
};

// Holds the busy state for a scope.
class BusyScope {
public:
    explicit BusyScope(BusyState& state) : m_state(state) { m_state.enterBusy(); }
    ~BusyScope() { m_state.leaveBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyState& m_state;
};

} // namespace tabulark::core
