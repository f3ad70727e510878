// Keeps a decorative object moving in one of eight patterns about its parent's origin: back
// and forth along x or y, or round a circle in one of three planes, either way.
#pragma once

#include <array>

#include "platform/Engine.hpp"

namespace korvana {

enum class eMoveMethod {
    LeftRight,
    UpDown,
    CircularXY_Clockwise,
    CircularXY_CounterClockwise,
    CircularXZ_Clockwise,
    CircularXZ_CounterClockwise,
    CircularYZ_Clockwise,
    CircularYZ_CounterClockwise
};

template <>
struct EnumNames<eMoveMethod> {
    static constexpr std::array<const char*, 8> kNames{"LeftRight",
                                                       "UpDown",
                                                       "CircularXY_Clockwise",
                                                       "CircularXY_CounterClockwise",
                                                       "CircularXZ_Clockwise",
                                                       "CircularXZ_CounterClockwise",
                                                       "CircularYZ_Clockwise",
                                                       "CircularYZ_CounterClockwise"};
};

class MoveParticle : public ComponentOf<MoveParticle> {
  public:
    static constexpr const char* kTypeName = "MoveParticle";

    eMoveMethod m_MoveMethod = eMoveMethod::LeftRight;
    eMoveMethod m_MoveMethodOld = eMoveMethod::LeftRight;
    float m_Range = 5;
    float m_RangeOld = 5;
    float m_Speed = 2;
    bool m_ToggleDirectionFlag = false;

    void ResetPosition();
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace korvana
