#pragma once

#include <cstdint>

namespace scene {

// Membership in up to 32 layers; an object is drawn by a camera (or hit by a ray caster) only
// when their layer masks share a bit. New objects are in layer 0.
class Layers final
{
public:
    void set(int layer) { m_mask = bit(layer); }
    void enable(int layer) { m_mask |= bit(layer); }
    void disable(int layer) { m_mask &= ~bit(layer); }
    void toggle(int layer) { m_mask ^= bit(layer); }
    void enableAll() { m_mask = 0xffffffffu; }
    void disableAll() { m_mask = 0; }
    [[nodiscard]] bool isEnabled(int layer) const { return (m_mask & bit(layer)) != 0; }
    [[nodiscard]] bool test(const Layers &other) const { return (m_mask & other.m_mask) != 0; }
    [[nodiscard]] std::uint32_t mask() const { return m_mask; }
    void setMask(std::uint32_t mask) { m_mask = mask; }

    bool operator==(const Layers &) const = default;

private:
    static std::uint32_t bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

    std::uint32_t m_mask = 1u;
};

} // namespace scene
