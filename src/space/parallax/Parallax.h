#pragma once

// A scrolling background on a camera's object: each strip of levels (an object with a sprite
// renderer) is laid out as copies side by side to cover the screen, follows the camera by a share
// that depends on its depth (a strip far behind follows almost fully and so seems to move slowly;
// one at the camera's distance or nearer does not follow), and moves its end copy round to the
// other end as the camera goes, so the strip never ends. scrollSpeed makes it scroll by itself.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <vector>

class Camera;
class GameObject;

class Parallax : public Behaviour {
public:
    std::vector<Handle<GameObject>> levels;
    Handle<::Camera> mainCamera;
    Vector2 screenBounds;
    float choke = 0.0f;
    float scrollSpeed = 0.0f;
    Vector3 lastScreenPosition;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Lays the strip out as copies below it; a strip of no width is refused with an error.
    void loadChildObjects(GameObject* strip);
    // Moves the copy that fell off one end to the other end.
    void repositionChildObjects(GameObject* strip);

    static void Describe(FieldTable<Parallax>& t);
};
