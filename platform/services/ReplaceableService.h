// The one slot behind each replaceable service: the service a test
// installed, or else the default, made on first use and kept for the rest
// of the run. Installing is not owning; nullptr brings the default back.
#pragma once

#include <utility>

template <class Service, class Default>
class ReplaceableService
{
public:
    Service &InForce() const
    {
        if (m_installed)
            return *m_installed;
        static Default fallback;
        return fallback;
    }
    // Returns the service installed before.
    Service *Install(Service *service) { return std::exchange(m_installed, service); }

private:
    Service *m_installed = nullptr;
};
