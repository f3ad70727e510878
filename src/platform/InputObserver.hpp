// Someone told everything the player does to a scene, the way the scene takes it: each frame
// as it starts (with its delta time), each pointer press or release handed to an object, each
// button click, and when a frame is over. The replay recorder is one; with these, a run can be
// played again exactly, whatever window, page or driver the input came from.
#pragma once

namespace korvana {

class Button;
class GameObject;

class InputObserver {
  public:
    virtual ~InputObserver() = default;
    virtual void FrameStarted(float dt) = 0;
    virtual void FrameEnded() = 0;
    virtual void PointerDelivered(bool down, const GameObject& target) = 0;
    virtual void ButtonClicked(const Button& button) = 0;
};

}  // namespace korvana
