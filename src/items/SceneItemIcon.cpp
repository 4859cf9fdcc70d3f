/*
 * Shows, hides and fades an item's icon and answers whether a world point hits it. The fade tool
 * and the owning item are looked up on first use and kept in handles. With a fade tool, hiding
 * works on the alpha; without one, the object itself is switched off. Both show calls give way to
 * the icon manager's video flag, and both hide calls drop the selected state first.
 */
#include "items/SceneItemIcon.h"

#include "core/fade/FadeTool.h"
#include "items/IconManager.h"
#include "items/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"

#include <cmath>

HUSH_REGISTER_COMPONENT(SceneItemIcon);
HUSH_REGISTER_ENUM(SceneItemIcon::ActionIconType, {{"LookAt", SceneItemIcon::ActionIconType::LookAt},
                                                   {"Touch", SceneItemIcon::ActionIconType::Touch},
                                                   {"Operate", SceneItemIcon::ActionIconType::Operate},
                                                   {"PickUp", SceneItemIcon::ActionIconType::PickUp},
                                                   {"Talk", SceneItemIcon::ActionIconType::Talk},
                                                   {"Hide", SceneItemIcon::ActionIconType::Hide},
                                                   {"Door", SceneItemIcon::ActionIconType::Door},
                                                   {"DobbeltArrowVertical", SceneItemIcon::ActionIconType::DobbeltArrowVertical},
                                                   {"Climb", SceneItemIcon::ActionIconType::Climb},
                                                   {"Stairs", SceneItemIcon::ActionIconType::Stairs},
                                                   {"None", SceneItemIcon::ActionIconType::None}});
HUSH_REGISTER_ENUM(SceneItemIcon::ActionIconArrow, {{"None", SceneItemIcon::ActionIconArrow::None},
                                                    {"Left", SceneItemIcon::ActionIconArrow::Left},
                                                    {"Right", SceneItemIcon::ActionIconArrow::Right},
                                                    {"Up", SceneItemIcon::ActionIconArrow::Up},
                                                    {"Down", SceneItemIcon::ActionIconArrow::Down}});

void SceneItemIcon::Describe(FieldTable<SceneItemIcon>& t)
{
    t.Field("iconType", &SceneItemIcon::iconType);
    t.Field("arrowType", &SceneItemIcon::arrowType);
    t.Field("size", &SceneItemIcon::size);
}

// A missing tool is a normal result and is not remembered, so it is looked up again on the next
// call.
FadeTool* SceneItemIcon::Fade()
{
    if (!fade_) fade_ = gameObject()->GetComponent<FadeTool>();
    return fade_.Get();
}

bool SceneItemIcon::IsVisible()
{
    if (!gameObject()->activeInHierarchy()) return false;
    FadeTool* fade = Fade();
    // Anything but exactly zero counts as visible, so an icon that is fading out can still be hit
    // until the fade reaches zero.
    return !fade || fade->GetCurrentAlpha() != 0.0f;
}

bool SceneItemIcon::IsHit(Vector2 point)
{
    if (!IsVisible()) return false;
    const Vector3 p = transform().position();
    // size is the full extent, so half of it lies on each side and the edges count as hits. A 1 by
    // 1 icon at (3, 2) is hit from x 2.5 to 3.5 and y 1.5 to 2.5.
    return std::fabs(point.x - p.x) <= size.x * 0.5f && std::fabs(point.y - p.y) <= size.y * 0.5f;
}

SceneItem* SceneItemIcon::GetSceneItem()
{
    // The item found first is kept while the handle holds it, even if the icon is moved below
    // another item.
    if (!item_) item_ = gameObject()->GetComponentInParent<SceneItem>(true);
    return item_.Get();
}

void SceneItemIcon::ChangeIcon(ActionIconType newIconType, ActionIconArrow arrow)
{
    iconType = newIconType;
    arrowType = arrow;
    // The vertical double arrow is the horizontal picture turned a quarter.
    Vector3 euler = transform().localEulerAngles();
    // Writing zero for the other kinds undoes an earlier quarter turn; the x and y angles stay as
    // they were.
    euler.z = newIconType == ActionIconType::DobbeltArrowVertical ? 90.0f : 0.0f;
    transform().SetLocalEulerAngles(euler);
}

void SceneItemIcon::ShowIcon()
{
    IconManager* icons = IconManager::Find();
    // The request is dropped before anything changes; nothing here remembers it for later.
    if (icons && icons->hideIconsForVideo) return;
    // Switched on before the fade, since IsVisible is false for an inactive object whatever its
    // alpha.
    gameObject()->SetActive(true);
    if (FadeTool* fade = Fade()) {
        fade->SetFadeParameters(0.0f, 1.0f, fadeTime);
        fade->StartFadeIn(fadeTime);
    }
}

void SceneItemIcon::HideIcon()
{
    StopSelectedState();
    FadeTool* fade = Fade();
    // With a fade tool on an inactive object neither branch runs: the icon is already out of sight
    // and no fade is started.
    if (fade && gameObject()->activeInHierarchy()) fade->StartFadeOut({}, fadeTime);
    else if (!fade) gameObject()->SetActive(false);
}

void SceneItemIcon::ShowIconNoFade()
{
    IconManager* icons = IconManager::Find();
    if (icons && icons->hideIconsForVideo) return;
    gameObject()->SetActive(true);
    if (FadeTool* fade = Fade()) fade->SetToMaxAlpha();
}

void SceneItemIcon::HideIconNoFade()
{
    StopSelectedState();
    // With a fade tool only the alpha is set here, and the object is not switched off.
    if (FadeTool* fade = Fade()) fade->SetToMinAlpha();
    else gameObject()->SetActive(false);
}

void SceneItemIcon::StartSelectedState() { selected = true; }

void SceneItemIcon::StopSelectedState() { selected = false; }
