// The layer changer's request and its refusals, and the layer moves.

#include "items/ActionWorld.h"

#include "core/layer/GameLayerSeams.h"
#include "items/actions/GameLayerChanger.h"

namespace {

class LayerMoves : public ActionWorld {};

TEST_F(LayerMoves, ALayerChangerAsksForItsLayerAndARequestThatWouldBeRefusedIsOnlyLogged)
{
    FakeLayers* layers = GameObject::Create("GameLayers")->AddComponent<FakeLayers>();
    GameObject* upstairs = GameObject::Create("Layer1");
    GameLayer* target = upstairs->AddComponent<GameLayer>();
    auto* changer = GameObject::Create("Door", layerObject)->AddComponent<GameLayerChanger>();
    changer->newGameLayer = upstairs;
    struct Case {
        const char* what;
        GameLayer* current;
        bool shifting;
        bool asked;
    };
    // A request goes through only if the target is not the current layer and no change is running;
    // each refused case breaks just one of these conditions.
    const Case cases[] = {
        {"another layer is current", layer, false, true},
        {"the layer is current", target, false, false},
        {"a change runs", layer, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layers->current = c.current;
        layers->shifting = c.shifting;
        // Old requests and log lines have to go first, or the accepted first case would make the
        // refused ones fail.
        layers->requested.clear();
        log.Clear();
        changer->StartChangingLayer();
        EXPECT_EQ(layers->requested.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "StartChangingLayer refused Layer1"), !c.asked);
        // Holds for refused requests too: a refusal does not end the changer's listening.
        EXPECT_TRUE(changer->IsListening()) << "the next completed change still plays its timeline";
    }
}

// The heroine as the layer moves place her.
class FakeMover : public Behaviour, public IMoveOnLayerHeroine {
public:
    Vector3 Position() override { return at; }
    void SetPosition(Vector3 p) override { at = p; }
    void SetXYPosition(Vector2 p) override { at = {p.x, p.y, at.z}; }
    void UpdateCurrentTile() override { calls.push_back("tile"); }
    void UpdateCurrentTileButNotAdjustPos() override { calls.push_back("tile only"); }
    void ForceUpdateTileLayer() override { calls.push_back("tile layer"); }
    void SetShouldUpdateVisuals(bool update) override { visuals = update; }
    // Says that ground was found but leaves her position as it is, so the move alone decides where
    // she ends up.
    bool SetOnNearestGround() override
    {
        calls.push_back("ground");
        return true;
    }
    Vector3 at;
    bool visuals = true;
    std::vector<std::string> calls;
};

TEST_F(LayerMoves, TheLayerMovesPutHerOnTheirAxesAndKeepHerDepthUnlessAsked)
{
    auto* she = heroine->gameObject()->AddComponent<FakeMover>();
    auto* mover = GameObject::Create("Mover", layerObject)->AddComponent<MCMoveOnLayer>();
    mover->transform().SetPosition({5, 6, 7});
    struct Case {
        const char* what;
        // A pointer to the member function lets one loop run all the moves, and lets the check
        // below single out MoveZ.
        void (MCMoveOnLayer::*move)();
        bool adjustZ;
        Vector3 to;
    };
    const Case cases[] = {
        {"Move", &MCMoveOnLayer::Move, false, {5, 6, 3}},
        {"Move with its depth", &MCMoveOnLayer::Move, true, {5, 6, 7}},
        {"MoveX", &MCMoveOnLayer::MoveX, false, {5, 2, 3}},
        {"MoveY", &MCMoveOnLayer::MoveY, false, {1, 6, 3}},
        {"MoveZ", &MCMoveOnLayer::MoveZ, false, {1, 2, 7}},
    };
    for (bool updateVisuals : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (updateVisuals ? " with visuals" : " without"));
            // Every case starts from {1, 2, 3}, so MoveX must give {5, 2, 3}: x from the mover,
            // the rest her own.
            she->at = {1, 2, 3};
            she->calls.clear();
            mover->updateVisuals = updateVisuals;
            mover->adjustZ = c.adjustZ;
            (mover->*c.move)();
            // With the visuals her depth is only set by MoveZ.
            const bool keepsDepth = updateVisuals && c.move != &MCMoveOnLayer::MoveZ;
            EXPECT_EQ(she->at, (Vector3{c.to.x, c.to.y, keepsDepth ? 3.0f : c.to.z}));
            // The whole list is compared, so the order counts and a call from the other branch
            // would fail the case.
            if (updateVisuals) EXPECT_EQ(she->calls, (std::vector<std::string>{"tile", "tile layer"}));
            else EXPECT_EQ(she->calls, (std::vector<std::string>{"tile only", "ground"}));
        }
    }
}

} // namespace
