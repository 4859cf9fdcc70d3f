#pragma once

// The heroine as the guards and security cameras tell her about a discovery (on the heroine's
// object). Her position is read through IRoomHeroine::CameraTargetPos.

class ISecurityHeroine {
public:
    virtual ~ISecurityHeroine() = default;
    // She is discovered: she goes into her discovered state.
    virtual void Discovered() = 0;
};
