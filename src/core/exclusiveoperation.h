#pragma once

namespace tabulark::core {

// Marks that an import run or a preview is going on. Both yield to the
// window's events, so a second click could start another inside the first and
// share the staging file or race its output files; such a click is ignored.
class ExclusiveOperation {
public:
    bool active() const { return m_active; }

    // Holds the mark for a scope; `acquired()` is false when it was already taken.
    class Claim {
    public:
        explicit Claim(ExclusiveOperation& operation)
            : m_operation(operation), m_acquired(!operation.m_active) {
            m_operation.m_active = true;
        }
        ~Claim() {
            if (m_acquired)
                m_operation.m_active = false;
        }
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        bool acquired() const { return m_acquired; }

    private:
        ExclusiveOperation& m_operation;
        bool m_acquired;
    };

private:
    bool m_active = false;
};

} // namespace tabulark::core
