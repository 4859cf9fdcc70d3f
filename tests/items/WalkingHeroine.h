#pragma once

// The heroine's walking side as the room-gate, move-to-point and tile-group actions reach it: a
// second component on the action world's "MainCharacter" that stands where a test puts her,
// faces where it says, and records the taps and goals the actions give her. The layer's item
// manager stand-in records the tiles it is asked to look at again.

#include "core/layer/GameLayerSeams.h"
#include "items/actions/SceneActionTileGroup.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <functional>
#include <utility>
#include <vector>

class FakeWalker : public Behaviour, public ILayerHeroine, public IRoomHeroine, public ITileGroupHeroine {
public:
    struct Tap {
        Vector2 point;
        bool doubleTap;
        bool tileCenter;
    };

    void InsertIntoNewLayer() override {}
    void ResetMoveGoal() override {}
    int GetCurrentTileIndex() override { return tile; }
    bool ReadyForSceneAction() override { return true; }
    void TapPointFromUser(Vector2 point, bool doubleTap, bool tileCenter) override { taps.push_back({point, doubleTap, tileCenter}); }
    void RefreshDirectionsForNewTiles() override { ++refreshes; }

    void SetPosition(Vector3 position) override { cameraPoint = position; }
    Vector3 CameraTargetPos() override { return cameraPoint; }
    Color GetColor() override { return Color::white(); }
    void SetShaderColor(Color) override {}
    void ChangeColor(Color, float) override {}
    int GazeXDirection() override { return gaze; }

    void UpdateMoveGoal(Vector2 point, bool tileCenter) override
    {
        goal = point;
        goalToTileCenter = tileCenter;
        ++goals;
    }
    Subscription SubscribeMoveGoalReached(std::function<void()> handler) override { return reached.Subscribe(std::move(handler)); }
    void ChangeToWalkingState() override { walking = true; }

    int tile = -1;
    Vector3 cameraPoint;
    int gaze = 1;
    std::vector<Tap> taps;
    int refreshes = 0;
    Vector2 goal;
    bool goalToTileCenter = true;
    int goals = 0;
    bool walking = false;
    Event<> reached;
};

class FakeItems : public Behaviour, public ILayerItems {
public:
    void InsertObstacles() override {}
    void TapOnLayer() override {}
    bool MustStayOnItem() override { return false; }
    void UpdateCurrentIndexBeginSelected(int mcIndex, bool forceUpdate) override { asked.push_back({mcIndex, forceUpdate}); }

    std::vector<std::pair<int, bool>> asked;
};
