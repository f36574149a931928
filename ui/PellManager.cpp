/*
 * Applies one small change to a widget or to a whole list of them, and turns strings, vectors and
 * time spans into other forms. The class keeps no state between calls, so the functions can be
 * called in any order. The list versions walk their vector and pass over null entries; the alpha
 * ones leave that check to the single-target function they call. Active and Deactive with a
 * component switch that component alone, while the list versions taking components switch the
 * whole object that carries them.
 */
#include "ui/PellManager.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"

using namespace platform;

void PellManager::Alpha(Graphic* graphicTarget, float value) {
    if (graphicTarget) graphicTarget->color.a = value;
}

void PellManager::ChangeGraphicAlpha(CanvasGroup* canvasGroup, float value) {
    if (canvasGroup) canvasGroup->alpha = value;
}

void PellManager::ChangeAlphaMultiObject(const std::vector<Graphic*>& targets, float value) {
    for (Graphic* g : targets) Alpha(g, value);
}

void PellManager::ChangeAlphaMultiObject(const std::vector<CanvasGroup*>& targets, float value) {
    for (CanvasGroup* g : targets) ChangeGraphicAlpha(g, value);
}

void PellManager::ChangeImgsAlpha(const std::vector<Image*>& targetImgs, float value) {
    for (Image* i : targetImgs) Alpha(i, value);
}

// The callback is taken by value, so the coroutine keeps its own copy through the wait; a
// reference could dangle by then. Whatever it captures by pointer or reference must still be alive
// when the wait ends. An empty callback just lets the time pass.
Routine PellManager::Delay(PellCallback callback, float delayTime) {
    co_await WaitRealtime(delayTime);
    if (callback) callback();
}

void PellManager::PellDebug(const std::string& log, const Colorize* colorize) {
    Log::Info(("PLX:  " + log) % (colorize ? *colorize : Colorize::Red));
}

// A null object is logged by the word "null", as in "target : null", so a pointer can be logged
// without checking it first.
void PellManager::PellDebug(const GameObject* gameObject, const std::string& log, const Colorize* colorize) {
    PellDebug(log + " : " + (gameObject ? gameObject->name : std::string("null")), colorize);
}

void PellManager::ActiveObjects(const std::vector<GameObject*>& gameObjects) {
    for (GameObject* o : gameObjects)
        if (o) o->SetActive(true);
}
void PellManager::ActiveObjects(const std::vector<Transform*>& gameObjects) {
    for (Transform* t : gameObjects)
        if (t) t->gameObject()->SetActive(true);
}
void PellManager::ActiveObjects(const std::vector<Component*>& gameObjects) {
    for (Component* c : gameObjects)
        if (c) c->gameObject()->SetActive(true);
}
void PellManager::Active(GameObject* targetObject) {
    if (targetObject) targetObject->SetActive(true);
}
void PellManager::Active(Component* behaviour) {
    if (behaviour) behaviour->SetEnabled(true);
}
void PellManager::Deactive(GameObject* targetObject) {
    if (targetObject) targetObject->SetActive(false);
}
void PellManager::Deactive(Component* behaviour) {
    if (behaviour) behaviour->SetEnabled(false);
}
void PellManager::DeactiveObjects(const std::vector<GameObject*>& gameObjects) {
    for (GameObject* o : gameObjects)
        if (o) o->SetActive(false);
}
void PellManager::DeactiveObjects(const std::vector<Transform*>& gameObjects) {
    for (Transform* t : gameObjects)
        if (t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}
void PellManager::DeactiveObjects(const std::vector<Component*>& gameObjects) {
    for (Component* c : gameObjects)
        if (c) c->gameObject()->SetActive(false);
}
void PellManager::TurnOffMultiObject(const std::vector<GameObject*>& gameObjects) { DeactiveObjects(gameObjects); }

void PellManager::ChangeMultiImgSprite(const std::vector<Image*>& imagesChangeSprite, const SpritePtr& spriteChangeto) {
    for (Image* i : imagesChangeSprite)
        if (i) i->SetSprite(spriteChangeto);
}

void PellManager::PlayMultiParticle(const std::vector<ParticleSystem*>& particleSystems) {
    for (ParticleSystem* p : particleSystems)
        if (p) p->Play(true);
}

void PellManager::OffMultiParticle(const std::vector<ParticleSystem*>& particleSystems) {
    for (ParticleSystem* p : particleSystems)
        if (p) p->Stop(true, true);
}

Canvas* PellManager::GetCanvas(RectTransform* rt) { return rt ? rt->GetComponentInParent<Canvas>() : nullptr; }

float PellManager::GetWidth(RectTransform* rt) {
    if (!rt) return 0.f;
    Canvas* c = GetCanvas(rt);
    const float scale = c ? c->scaleFactor() : 1.f;
    // With anchors 0 to 1 on a 1080 pixel wide screen, a sizeDelta of -100 and a canvas scale of
    // 2, this gives 1080 - 200 = 880. The anchor span is measured against the whole screen, so the
    // result fits an element whose parent fills it.
    return (rt->anchorMax.x - rt->anchorMin.x) * static_cast<float>(Screen::width()) + rt->sizeDelta.x * scale;
}

float PellManager::GetHeight(RectTransform* rt) {
    if (!rt) return 0.f;
    Canvas* c = GetCanvas(rt);
    // Without a canvas above the element the scale counts as 1, which takes sizeDelta as screen
    // pixels.
    const float scale = c ? c->scaleFactor() : 1.f;
    return (rt->anchorMax.y - rt->anchorMin.y) * static_cast<float>(Screen::height()) + rt->sizeDelta.y * scale;
}

glm::vec3 PellManager::GetV3(glm::vec3, float x, float y, float z) { return {x, y, z}; }

// Writes the result only on success, so the caller's number keeps its old value when the text is
// rejected. " 12.5 " gives 12.5, while "12px" and a blank string are refused. Other forms strtod
// reads, such as "1e3" or "inf", count as numbers too.
bool PellManager::IsNumber(const std::string& input, double& number) {
    // Surrounding spaces are allowed, anything else after the number is not.
    const char* begin = input.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (!*begin) return false;
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // strtod leaves end at the start when it could convert nothing.
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    number = v;
    return true;
}

// "1,2;3,x" becomes {{1,2},{3,0}}. Rows may differ in length: "1;;2" has an empty row in the
// middle, a separator at the very end adds neither a row nor a cell, and an empty string gives no
// rows.
std::vector<std::vector<int>> PellManager::ConvertTo2DArray(const std::string& inputString) {
    std::vector<std::vector<int>> rows;
    std::stringstream all(inputString);
    std::string row;
    while (std::getline(all, row, ';')) {
        std::vector<int> cells;
        std::stringstream cellsIn(row);
        std::string cell;
        while (std::getline(cellsIn, cell, ',')) {
            const char* b = cell.data();
            const char* e = b + cell.size();
            while (b < e && *b == ' ') ++b;
            while (e > b && e[-1] == ' ') --e;
            // from_chars does not accept a leading plus sign, so it is stepped over to let "+5"
            // read as 5.
            if (b < e && *b == '+') ++b;
            int v = 0;
            auto [ptr, ec] = std::from_chars(b, e, v);
            // The whole cell has to be used up: "3.5" stops at the point and counts as 0, not 3,
            // and so does a value too large for int. A bad cell is still added so that the cells
            // after it keep their column.
            cells.push_back(ec == std::errc() && ptr == e ? v : 0);
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The angle is in degrees and the axis may have any length: (1,0,0) turned by 90 about z becomes
// (0,1,0). A zero axis cannot be normalized, so the vector comes back unchanged.
glm::vec3 PellManager::Rotate(glm::vec3 originalVecter, float angle, glm::vec3 direction) {
    if (glm::length(direction) == 0.f) return originalVecter;
    return glm::angleAxis(glm::radians(angle), glm::normalize(direction)) * originalVecter;
}

// Turning a unit vector about z keeps its length, so the result has length 1 and lies in the XY
// plane.
glm::vec3 PellManager::GetRandomDirXY() { return Rotate({1.f, 0.f, 0.f}, Random::Range(0.f, 360.f), {0.f, 0.f, 1.f}); }

glm::vec3 PellManager::CalculateReflectionVector(glm::vec3 v, int axis) {
    if (axis == 2) v.z = -v.z;
    else if (axis == 1) v.y = -v.y;
    else v.x = -v.x;
    return v;
}

std::string PellManager::ColorChange(const std::string& text, const Color& color) { return text % Colorize(color); }

// Shows the two largest units and drops the rest without rounding: 1 day, 5 hours and 59 minutes
// reads "1d 5h". The checks run from days downwards because the hours branch would leave the days
// out.
std::string PellManager::TimeToString(Tessera::TimeSpan duration) {
    if (duration < Tessera::TimeSpan::Zero()) duration = Tessera::TimeSpan::Zero();
    if (duration.Days() >= 1) return std::to_string(duration.Days()) + "d " + std::to_string(duration.Hours()) + "h";
    if (duration.Hours() >= 1) return std::to_string(duration.Hours()) + "h " + std::to_string(duration.Minutes()) + "m";
    return std::to_string(duration.Minutes()) + "m " + std::to_string(duration.Seconds()) + "s";
}
