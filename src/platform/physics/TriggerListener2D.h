#pragma once

// What a component implements to hear the trigger contacts of the colliders on its object
// (ContactSystem): other is the collider on the other object of the pair. A collider that comes to
// overlap is told once on entering, and once more when the pair parts: the shapes stop overlapping,
// or one side is switched off or disabled (the listeners of an object switched off do not hear it).
// A pair one of whose colliders was destroyed parts without a word.

class Collider2D;

class ITriggerListener2D {
public:
    virtual ~ITriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
    virtual void OnTriggerExit2D(Collider2D& other) = 0;
};
