#pragma once
// A one-line text field: a click focuses it and starts SDL text input; typed text,
// Backspace and Return (ends editing) arrive through Input.
#include <functional>
#include <string>

#include "platform/media/ui/Selectable.h"

namespace platform {

class Text;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };
    InputField() { pressedOffset = {0.f, 0.f}; }

    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;      // shown while the text is empty
    int characterLimit = 0;              // 0: none
    ContentType contentType = ContentType::Standard;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);  // notifies onValueChanged on change
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    bool OnPointerClick(PointerEventData&) override;
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void OnDisable() override;

    // The window backend starts and stops text input (on-screen keyboards) through this.
    static inline std::function<void(bool)> textInputHook;

private:
    void Refresh();
    std::string Filter(const std::string& in) const;
    std::string text_;
    bool focused_ = false;
    float caretTime_ = 0.f;
};

}  // namespace platform
