/*
 * Keeps a list of layers and has them resize and move when the camera or the game layer changes.
 * OnEnable connects the events, Start collects and initializes the layers, and OnDisable drops the
 * subscriptions.
 */
#include "space/parallax/Parallax2DHandler.h"

#include "core/level/LevelContext.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "space/parallax/Parallax2DCamera.h"
#include "space/parallax/Parallax2DLayer.h"

HUSH_REGISTER_COMPONENT(Parallax2DHandler);

void Parallax2DHandler::Describe(FieldTable<Parallax2DHandler>& t) { t.Field("parallaxCamera", &Parallax2DHandler::parallaxCamera); }

void Parallax2DHandler::OnEnable()
{
    // Emptied first, so that enabling again does not leave two subscriptions to one event.
    subscriptions_.clear();
    // A camera found here is kept for later enables. Without one, the layers still respond to game
    // layer changes.
    if (!parallaxCamera)
        if (::Camera* camera = ::Camera::main()) parallaxCamera = camera->gameObject()->GetComponent<Parallax2DCamera>();
    if (Parallax2DCamera* camera = parallaxCamera.Get()) {
        subscriptions_.push_back(camera->OnZoomChange.Subscribe([this] {
            // Size comes before move, because Move works out its shift from the width that
            // UpdateSize sets.
            UpdateParallaxLayerSize();
            MoveParallaxLayers();
        }));
        subscriptions_.push_back(camera->OnCameraTranslate.Subscribe([this] { MoveParallaxLayers(); }));
    }
    if (LevelContext* context = LevelContext::Current())
        subscriptions_.push_back(context->onChangeGameLayerDone.Subscribe([this] { OnGameLayerChanged(); }));
}

void Parallax2DHandler::OnDisable() { subscriptions_.clear(); }

void Parallax2DHandler::Start() { InitializeLayers(); }

void Parallax2DHandler::InitializeLayers()
{
    parallaxLayers.clear();
    if (auto* own = gameObject()->GetComponent<Parallax2DLayer>())
        parallaxLayers.emplace_back(own);
    else
        for (Parallax2DLayer* layer : gameObject()->GetComponentsInChildren<Parallax2DLayer>()) parallaxLayers.emplace_back(layer);
    // Initialize must come before the two calls below: until a layer has a reference width, its
    // UpdateSize and Move return at once.
    for (const Handle<Parallax2DLayer>& layer : parallaxLayers)
        if (layer) layer->Initialize();
    UpdateParallaxLayerSize();
    MoveParallaxLayers();
}

void Parallax2DHandler::UpdateParallaxLayerSize()
{
    for (const Handle<Parallax2DLayer>& layer : parallaxLayers)
        if (layer) layer->UpdateSize();
}

void Parallax2DHandler::MoveParallaxLayers()
{
    for (const Handle<Parallax2DLayer>& layer : parallaxLayers)
        if (layer) layer->Move();
}

void Parallax2DHandler::OnGameLayerChanged()
{
    UpdateParallaxLayerSize();
    MoveParallaxLayers();
}
