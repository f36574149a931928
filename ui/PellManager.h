#pragma once
// A static toolbox of small interface helpers: alphas, activating and deactivating groups of
// objects, particles, element sizes, parsing, vectors, coloured developer log lines and the
// countdown text of timers.
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/DateTime.h"
#include "platform/core/Routine.h"
#include "platform/media/Color.h"
#include "platform/media/Sprite.h"
#include "ui/Colorize.h"

namespace platform {
class CanvasGroup;
class Canvas;
class Component;
class GameObject;
class Graphic;
class Image;
class ParticleSystem;
class RectTransform;
class Transform;
}  // namespace platform

using PellCallback = std::function<void()>;

class PellManager {
public:
    static void Alpha(platform::Graphic* graphicTarget, float value);
    static void ChangeGraphicAlpha(platform::CanvasGroup* canvasGroup, float value);
    static void ChangeAlphaMultiObject(const std::vector<platform::Graphic*>& targets, float value);
    static void ChangeAlphaMultiObject(const std::vector<platform::CanvasGroup*>& targets, float value);
    static void ChangeImgsAlpha(const std::vector<platform::Image*>& targetImgs, float value);

    // A routine for the caller to start: waits delayTime seconds of real time, then calls back.
    static platform::Routine Delay(PellCallback callback, float delayTime);

    // "PLX:  " + log, wrapped in the colour (red when none); with an object, " : " + its name.
    static void PellDebug(const std::string& log, const Colorize* colorize = nullptr);
    static void PellDebug(const platform::GameObject* gameObject, const std::string& log, const Colorize* colorize = nullptr);

    // Null entries are skipped.
    static void ActiveObjects(const std::vector<platform::GameObject*>& gameObjects);
    static void ActiveObjects(const std::vector<platform::Transform*>& gameObjects);
    static void ActiveObjects(const std::vector<platform::Component*>& gameObjects);
    static void Active(platform::GameObject* targetObject);
    static void Active(platform::Component* behaviour);
    static void Deactive(platform::GameObject* targetObject);
    static void Deactive(platform::Component* behaviour);
    static void DeactiveObjects(const std::vector<platform::GameObject*>& gameObjects);
    // Only objects that are active themselves are switched off.
    static void DeactiveObjects(const std::vector<platform::Transform*>& gameObjects);
    static void DeactiveObjects(const std::vector<platform::Component*>& gameObjects);
    static void TurnOffMultiObject(const std::vector<platform::GameObject*>& gameObjects);
    static void ChangeMultiImgSprite(const std::vector<platform::Image*>& imagesChangeSprite, const platform::SpritePtr& spriteChangeto);
    static void PlayMultiParticle(const std::vector<platform::ParticleSystem*>& particleSystems);
    // Stops emission and clears the live particles, children included.
    static void OffMultiParticle(const std::vector<platform::ParticleSystem*>& particleSystems);

    static platform::Canvas* GetCanvas(platform::RectTransform* rt);
    // Screen pixels: anchor span × the screen's size plus the element's size × the canvas scale.
    static float GetWidth(platform::RectTransform* rt);
    static float GetHeight(platform::RectTransform* rt);
    static glm::vec3 GetV3(glm::vec3 targetVector, float x, float y, float z);

    static bool IsNumber(const std::string& input, double& number);
    // Rows at ";", cells at ","; a cell that is not an integer reads 0.
    static std::vector<std::vector<int>> ConvertTo2DArray(const std::string& inputString);

    // The integer of an enumeration value; std::invalid_argument "Input is not an Enum type."
    // for a missing value or one of another type.
    template <class T>
    static int ConvertEnumToInt(const T* enumValue) {
        if constexpr (std::is_enum_v<T>) {
            if (enumValue) return static_cast<int>(*enumValue);
        }
        throw std::invalid_argument("Input is not an Enum type.");
    }
    template <class T>
    static std::vector<int> ConvertEnumArrayToIntArray(const std::vector<T>* enumArray) {
        if (!enumArray || !std::is_enum_v<T>) throw std::invalid_argument("Input is not an Enum type.");
        std::vector<int> out;
        for (const T& v : *enumArray) out.push_back(ConvertEnumToInt(&v));
        return out;
    }

    static glm::vec3 Rotate(glm::vec3 originalVecter, float angle, glm::vec3 direction);
    static glm::vec3 GetRandomDirXY();
    // z negated for axis 2, y for 1, x for any other axis.
    static glm::vec3 CalculateReflectionVector(glm::vec3 originalVector, int axis);
    static std::string ColorChange(const std::string& text, const platform::Color& color);
    // "1d 5h", "2h 0m" or "0m 59s"; a negative span reads as zero ("0m 0s").
    static std::string TimeToString(Tessera::TimeSpan duration);
};
