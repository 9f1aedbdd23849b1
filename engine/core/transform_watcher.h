#pragma once
// Private to engine/.
// What a system above the object model hears of the transforms (the physics keeps its shapes
// where their transforms are): installed in the world by the engine.
namespace eng {

class Transform;

class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual void TransformMoved(Transform& t) = 0;
    // Only turned (its rotation set): it moved if the turn can move what the watcher keeps.
    virtual void TransformTurned(Transform& t) = 0;
    virtual void TransformGone(Transform& t) = 0;
};

}  // namespace eng
