/*
 * Moves an object about its parent's origin by changing its local position every frame. The
 * straight patterns step by speed and frame time and turn back at the range; the circular ones
 * rotate the current position, so their radius is whatever ResetPosition last put there.
 */
#include "presentation/MoveParticle.hpp"

#include "platform/Trigonometry.hpp"

namespace korvana {
namespace {

// Turns (a, b) by `angle` radians.
void Turn(float& a, float& b, float angle) {
    const SinCosPair turn = SinCos(angle);
    const auto c = static_cast<float>(turn.cos), s = static_cast<float>(turn.sin);
    // Held apart because the next line still needs the old a.
    const float turnedA = a * c - b * s;
    b = a * s + b * c;
    a = turnedA;
}

}  // namespace

void MoveParticle::DeclareFields(FieldVisitor& f) {
    f("m_MoveMethod", m_MoveMethod);
    f.State("m_MoveMethodOld", m_MoveMethodOld);
    f("m_Range", m_Range);
    f.State("m_RangeOld", m_RangeOld);
    f("m_Speed", m_Speed);
    f("m_ToggleDirectionFlag", m_ToggleDirectionFlag);
}

// Puts the object at the pattern's starting point: the centre for the straight ones, one range out
// along an axis for the circles. A circle started at the origin would stay there, since turning
// zero gives zero.
void MoveParticle::ResetPosition() {
    Vec3& p = gameObject().transform().localPosition;
    switch (m_MoveMethod) {
        case eMoveMethod::LeftRight:
        case eMoveMethod::UpDown:
            p = {0, 0, 0};
            break;
        case eMoveMethod::CircularXY_Clockwise:
        case eMoveMethod::CircularXY_CounterClockwise:
        case eMoveMethod::CircularXZ_Clockwise:
        case eMoveMethod::CircularXZ_CounterClockwise:
            p = {m_Range, 0, 0};
            break;
        case eMoveMethod::CircularYZ_Clockwise:
        case eMoveMethod::CircularYZ_CounterClockwise:
            p = {0, 0, m_Range};
            break;
    }
    m_RangeOld = m_Range;
}

// The circles turn by a fixed angle per frame, not per second: at a lower frame rate they
// turn more slowly.
void MoveParticle::Update() {
    // A change of pattern or range while running restarts the motion; a circle would otherwise
    // keep its old radius.
    if (m_MoveMethod != m_MoveMethodOld || m_Range != m_RangeOld) {
        m_MoveMethodOld = m_MoveMethod;
        ResetPosition();
    }
    Vec3& p = gameObject().transform().localPosition;
    const float d = m_Speed * scene().Time().deltaTime;
    // Radians: a speed of 2 gives about 0.0056 a frame, so a full circle takes about 1131 frames.
    const float angle = m_Speed / 360;
    switch (m_MoveMethod) {
        case eMoveMethod::LeftRight:
            // True means towards positive x here, but towards negative y in UpDown.
            if (m_ToggleDirectionFlag) {
                p = {p.x + d, 0, 0};
                // Tested after the step, so the object may pass the range by up to one step before
                // it turns back on the next frame.
                if (p.x >= m_Range)
                    m_ToggleDirectionFlag = false;
            } else {
                p = {p.x - d, 0, 0};
                if (p.x <= -m_Range)
                    m_ToggleDirectionFlag = true;
            }
            break;
        case eMoveMethod::UpDown:
            if (m_ToggleDirectionFlag) {
                p = {0, p.y - d, 0};
                if (p.y <= -m_Range)
                    m_ToggleDirectionFlag = false;
            } else {
                p = {0, p.y + d, 0};
                if (p.y >= m_Range)
                    m_ToggleDirectionFlag = true;
            }
            break;
        case eMoveMethod::CircularXY_Clockwise:
        case eMoveMethod::CircularXY_CounterClockwise:
            Turn(p.x, p.y, m_MoveMethod == eMoveMethod::CircularXY_Clockwise ? angle : -angle);
            p.z = 0;
            break;
        case eMoveMethod::CircularXZ_Clockwise:
        case eMoveMethod::CircularXZ_CounterClockwise:
            Turn(p.x, p.z, m_MoveMethod == eMoveMethod::CircularXZ_Clockwise ? angle : -angle);
            p.y = 0;
            break;
        case eMoveMethod::CircularYZ_Clockwise:
        case eMoveMethod::CircularYZ_CounterClockwise:
            Turn(p.y, p.z, m_MoveMethod == eMoveMethod::CircularYZ_Clockwise ? angle : -angle);
            p.x = 0;
            break;
    }
}

}  // namespace korvana
